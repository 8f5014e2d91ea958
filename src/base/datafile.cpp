/*
 * Turns a data file into checked records. readTextFile finds the file, cuts it into lines and
 * decodes them; readRecords passes each line that is not blank through splitFields into a Record,
 * whose accessors check position and range when a value is asked for. splitFields itself does not
 * throw but leaves a fault in the field, which the Record constructor raises as a DataError with
 * file and line. quoted and joinFields build lines for the way back.
 */
#include "base/datafile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/codec.h"

namespace nomorika {
namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
  // tolower is undefined for negative values other than EOF, which bytes above 127 would give
  // where char is signed.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string describe(const std::string& file, int line, const std::string& expected) {
  std::string where = line > 0 ? file + " の " + std::to_string(line) + " 行目" : file;
  return where + ": " + expected;
}

}  // namespace

// The base is initialised first, so describe reads f and e before they are moved from.
DataError::DataError(std::string f, int l, std::string e)
    : std::runtime_error(describe(f, l, e)), file(std::move(f)), line(l), expected(std::move(e)) {}

std::string numberFault(std::size_t i, std::string_view what, long long lo, long long hi, std::string_view found) {
  return std::to_string(i + 1) + " 番目の項目（" + std::string(what) + "）には " + std::to_string(lo) + " から " +
         std::to_string(hi) + " までの整数が必要ですが、「" + std::string(found) + "」となっています。";
}

// An exact spelling wins without a scan. With the error code, a folder that cannot be opened gives
// an empty scan instead of an exception, and the caller gets the plain path.
std::string findNoCase(const std::string& dir, const std::string& name) {
  std::error_code ec;
  if (fs::exists(fs::path(dir) / name, ec)) return dir + name;
  std::string want = lower(name);
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string n = entry.path().filename().string();
    if (lower(n) == want) return dir + n;
  }
  return dir + name;
}

std::string folderNoCase(const std::string& dir, const std::string& name) {
  return findNoCase(dir, name) + "/";
}

TextFile readTextFile(const std::string& dir, const std::string& name) {
  TextFile file{name, findNoCase(dir, name), {}};
  std::ifstream in(file.path, std::ios::binary);
  if (!in) throw DataError(name, 0, "ファイルが見つからないか、読み込めません。（" + file.path + "）");
  std::stringstream buf;
  buf << in.rdbuf();
  std::string bytes = buf.str();
  std::size_t start = 0;
  int lineNo = 0;
  // Cutting before decoding works because no second byte of a CP932 character equals a line feed.
  // A line feed at the end adds no empty line: "A\r\nB\r\n" gives two lines, and so does "A\r\nB".
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string_view raw(bytes.data() + start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    ++lineNo;
    try {
      file.lines.push_back(cp932ToUtf8(raw));
    } catch (const CodecError&) {
      throw DataError(name, lineNo, "この行には、日本語の文字コード（Shift_JIS）として読めない文字があります。");
    }
    start = end + 1;
  }
  return file;
}

// Each pass adds one field and ends at a missing comma, so an empty line gives one empty field and
// "a," gives two. For "a,b",3 with its quotes, the first field is a,b and the second is 3.
std::vector<Field> splitFields(std::string_view line) {
  std::vector<Field> fields;
  std::size_t i = 0;
  for (;;) {
    Field f;
    const std::string number = std::to_string(fields.size() + 1);
    while (i < line.size() && line[i] == ' ') ++i;
    if (i < line.size() && line[i] == '"') {
      f.quoted = true;
      std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        // Treating the line's end as the closing quote lets the field take all that is left, and
        // the loop then finds no comma and stops.
        close = line.size();
        f.fault = number + " 番目の項目「" + std::string(line.substr(i)) +
                  "」は二重引用符（\"）で始まっていますが、閉じる二重引用符がありません。";
      }
      f.text = std::string(line.substr(i + 1, close - i - 1));
      i = std::min(close + 1, line.size());
      // Only blanks may stand between the closing quote and the next comma: anything else
      // would be lost on reading and could never be written back.
      std::size_t comma = line.find(',', i);
      std::string_view after = line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i);
      if (f.fault.empty() && after.find_first_not_of(" \t") != std::string_view::npos)
        f.fault = number + " 番目の項目は二重引用符（\"）で閉じた後に「" + std::string(after) +
                  "」が続いています。閉じた二重引用符の後にはコンマか行の終わりが必要です。";
      fields.push_back(std::move(f));
      if (comma == std::string_view::npos) break;
      i = comma + 1;
    } else {
      std::size_t comma = line.find(',', i);
      f.text = std::string(line.substr(std::min(i, line.size()), comma == std::string_view::npos ? std::string_view::npos : comma - i));
      // A quote inside an unquoted text cannot be written back: the writer quotes every text.
      if (f.text.find('"') != std::string::npos)
        f.fault = number + " 番目の項目「" + f.text +
                  "」の途中に二重引用符（\"）があります。二重引用符は項目の前後を囲むときにだけ使えます。";
      fields.push_back(std::move(f));
      if (comma == std::string_view::npos) break;
      i = comma + 1;
    }
  }
  return fields;
}

Record::Record(const TextFile& file, int line, std::vector<Field> fields)
    : file_(file.name), line_(line), fields_(std::move(fields)) {
  // fail needs file_ and line_, which are already set here. A faulty field refuses the whole line,
  // even if no loader would read that field.
  for (const Field& f : fields_)
    if (!f.fault.empty()) fail(f.fault);
}

const Field& Record::field(std::size_t i, const char* what) const {
  if (i >= fields_.size())
    fail(std::to_string(i + 1) + " 番目の項目（" + what + "）が必要ですが、この行には項目が " +
         std::to_string(fields_.size()) + " 個しかありません。");
  return fields_[i];
}

void Record::fail(const std::string& expected) const { throw DataError(file_, line_, expected); }

const std::string& Record::text(std::size_t i, const char* what) const { return field(i, what).text; }

// Accepts blanks around the digits and one leading sign, so " +12 " gives 12; an empty field or a
// lone sign fails. Whether the field was quoted makes no difference.
std::int64_t Record::number(std::size_t i, const char* what, std::int64_t lo, std::int64_t hi) const {
  std::string t = field(i, what).text;
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  std::size_t p = 0;
  while (p < t.size() && t[p] == ' ') ++p;
  bool neg = false;
  if (p < t.size() && (t[p] == '-' || t[p] == '+')) neg = t[p++] == '-';
  bool ok = p < t.size();
  std::int64_t v = 0;
  for (; p < t.size() && ok; ++p) {
    // The cap is tested after every digit, so v stays far below the 64-bit limit however long the
    // digits run.
    if (!std::isdigit(static_cast<unsigned char>(t[p]))) ok = false;
    else if ((v = v * 10 + (t[p] - '0')) > 100000000000LL) ok = false;
  }
  if (neg) v = -v;
  if (!ok || v < lo || v > hi)
    fail(numberFault(i, what, lo, hi, t));
  return v;
}

// The bounds are checked before the cast, so narrowing cannot change the value.
int Record::integer(std::size_t i, const char* what) const { return int(number(i, what, -32768, 32767)); }
std::int32_t Record::longValue(std::size_t i, const char* what) const {
  return std::int32_t(number(i, what, INT32_MIN, INT32_MAX));
}

std::vector<Record> readRecords(const TextFile& file) {
  std::vector<Record> records;
  for (std::size_t n = 0; n < file.lines.size(); ++n) {
    const std::string& line = file.lines[n];
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    records.emplace_back(file, int(n + 1), splitFields(line));
  }
  return records;
}

// The text must hold no double quote: nothing is escaped, and splitFields would mark the field as
// faulty.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Fields are joined as they stand, so a text with a comma must go through quoted first.
std::string joinFields(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ',';
    out += fields[i];
  }
  return out;
}

}  // namespace nomorika
