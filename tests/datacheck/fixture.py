"""Small broken pieces for the data checker's cases, written into a copy of the game directory
as the game reads its data: Shift_JIS, CR LF.

  fixture.py map <sketch> <out> [edit...]    a map from a UTF-8 sketch; each edit is
        N=text      line N of the sketch replaced by text
        +text       a line added at the end
        x,y=code    cell (x, y) given the tile code
  fixture.py lines <out> [text...]           a file of the given lines
  fixture.py field <file> <record> <i> <text>
        field i (from 0) of a data file's record (from 1; -1 for the last) replaced by text,
        written as given (quote a text field yourself)
  fixture.py drop <file>                     the last record of a data file removed
  fixture.py count <file>                    prints the number of records of a data file
  fixture.py line <file> <record>            prints the line number of a record (-1: the last)
"""
import re
import sys

ENCODING = "cp932"


def write(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode(ENCODING))


def read(path):
    with open(path, "rb") as f:
        return f.read().decode(ENCODING).replace("\r\n", "\n").split("\n")


def split_fields(line):
    """Fields separated by commas; a field in double quotes keeps its commas and its quotes."""
    fields, cur, quoted = [], "", False
    for ch in line:
        if ch == '"':
            quoted = not quoted
        if ch == "," and not quoted:
            fields.append(cur)
            cur = ""
        else:
            cur += ch
    fields.append(cur)
    return fields


def records(lines):
    """The line indexes (from 0) that carry a record: blank lines carry none."""
    return [i for i, line in enumerate(lines) if line.strip()]


def make_map(sketch, out, edits):
    with open(sketch, encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")
    for edit in edits:
        cell = re.fullmatch(r"(\d+),(\d+)=(\d+(?:\.\d+)?)", edit)
        line = re.fullmatch(r"(\d+)=(.*)", edit, re.S)
        if cell:
            x, y = int(cell[1]), int(cell[2])
            row = lines[4 + y - 1].split(",")
            row[x - 1] = cell[3]
            lines[4 + y - 1] = ",".join(row)
        elif edit.startswith("+"):
            lines.append(edit[1:])
        elif line:
            lines[int(line[1]) - 1] = line[2]
        else:
            sys.exit(f"fixture.py: cannot read the edit {edit!r}")
    write(out, lines)


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    cmd = argv[1]
    if cmd == "map":
        make_map(argv[2], argv[3], argv[4:])
    elif cmd == "lines":
        write(argv[2], argv[3:])
    elif cmd in ("field", "count", "line", "drop"):
        lines = read(argv[2])
        while lines and lines[-1] == "":
            lines.pop()
        recs = records(lines)
        if cmd == "count":
            print(len(recs))
            return
        if cmd == "drop":
            del lines[recs[-1]]
            write(argv[2], lines)
            return
        at = recs[int(argv[3]) - 1] if int(argv[3]) > 0 else recs[int(argv[3])]
        if cmd == "line":
            print(at + 1)
            return
        fields = split_fields(lines[at])
        fields[int(argv[4])] = argv[5]
        lines[at] = ",".join(fields)
        write(argv[2], lines)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
