#pragma once
// The data files of the game: Shift_JIS text, CR LF, one record a line, comma-separated fields,
// text fields optionally in double quotes. One reader serves every loader, and every fault it
// finds names the file, the line and what was expected, in Japanese: a pupil or a parent reads it.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nomorika {

// what(): "FOOD.DAT の 3 行目: <expected>", or "FOOD.DAT: <expected>" for the file as a whole.
struct DataError : std::runtime_error {
  DataError(std::string file, int line, std::string expected);
  std::string file;      // the file's name as the game names it, "FOOD.DAT"
  int line;              // from 1; 0 when the fault is the file as a whole
  std::string expected;  // a whole Japanese sentence that reads well without the file and line
};

// The one wording for a number field that is not a whole number in its range, with the field
// counted from 0: "2 番目の項目（値段）には -32768 から 32767 までの整数が必要ですが、「x」となっています。"
std::string numberFault(std::size_t i, std::string_view what, long long lo, long long hi, std::string_view found);

// The entry `name` inside the folder `dir`, matched without regard to letter case; the path
// as it would be spelled (dir + name) when there is none.
std::string findNoCase(const std::string& dir, const std::string& name);
// A folder inside `dir`, matched without regard to case, with a closing '/'.
std::string folderNoCase(const std::string& dir, const std::string& name);

struct TextFile {
  std::string name;                // as the game names it, for messages
  std::string path;
  std::vector<std::string> lines;  // UTF-8, line ends removed
};

// Reads and decodes a whole data file. A missing or undecodable file is a DataError.
TextFile readTextFile(const std::string& dir, const std::string& name);

struct Field {
  std::string text;
  bool quoted = false;
  // Why the field cannot stand as written (a stray double quote): a Japanese sentence, empty
  // when it is sound. A Record refuses a line with such a field, so whatever is read can be
  // written back and read again unchanged.
  std::string fault;
};
// Splits one line by the reading rule: fields separated by commas; a field in double quotes
// keeps its commas; an unquoted field is taken without its leading blanks. A double quote
// inside an unquoted field, text after a closing quote, or a quote left open marks the field's
// fault.
std::vector<Field> splitFields(std::string_view line);

class Record {
 public:
  // Throws DataError for the first field of the line that has a fault.
  Record(const TextFile& file, int line, std::vector<Field> fields);
  int line() const { return line_; }
  std::size_t size() const { return fields_.size(); }
  // The fields by position from 0; `what` names the field in the error message, as a Japanese
  // noun ("値段").
  const std::string& text(std::size_t i, const char* what) const;
  int integer(std::size_t i, const char* what) const;          // 16-bit
  std::int32_t longValue(std::size_t i, const char* what) const;  // 32-bit
  [[noreturn]] void fail(const std::string& expected) const;

 private:
  const Field& field(std::size_t i, const char* what) const;
  std::int64_t number(std::size_t i, const char* what, std::int64_t lo, std::int64_t hi) const;
  std::string file_;
  int line_;
  std::vector<Field> fields_;
};

// The records of a file in order; blank lines carry no record.
std::vector<Record> readRecords(const TextFile& file);

// Writing records the way the reader takes them back.
std::string quoted(std::string_view text);
std::string joinFields(const std::vector<std::string>& fields);

}  // namespace nomorika
