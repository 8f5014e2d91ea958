// The learning record written out as CSV, for a spreadsheet or a teacher's own tools.
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>

#include "base/text.h"
#include "maths/parse.h"
#include "state/learning_record.h"

namespace nomorika {

namespace {

// "2026-12-14 20:33:05".
std::string DateTimeText(std::int64_t at) { return LocalTimeText(at, "%Y-%m-%d %H:%M:%S"); }

// A part of a problem as the pupil saw it: its notation read out, or its text.
std::string PartText(const std::string& codes, const std::string& text) { return codes.empty() ? text : maths::readable(codes); }

// The stored name without the blank an odd-length name carries.
std::string HeroNameText(std::string name) {
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

const char* LevelWords(int level) {
  static const char* const kWords[] = {"", "初級", "中級", "上級"};
  return level >= 1 && level <= 3 ? kWords[level] : "";
}

}  // namespace

std::string CsvField(const std::string& raw) {
  // A field a spreadsheet would take for a formula (a hero named "=HYPERLINK(...)", a typed "=3")
  // is kept as text by a leading apostrophe; a signed number such as -3 or +0.5 stays a number.
  std::string text = raw;
  const char first = text.empty() ? 0 : text[0];
  const bool signedNumber = (first == '-' || first == '+') && text.size() > 1 &&
                            text.find_first_not_of("0123456789./", 1) == std::string::npos;
  if (first == '=' || first == '@' || first == '\t' || first == '\r' || ((first == '-' || first == '+') && !signedNumber))
    text = "'" + text;
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

bool ExportRecord(const std::string& recordPath, const std::string& csvPath, std::string& why) {
  struct stat st;
  if (::stat(recordPath.c_str(), &st) != 0) {
    why = recordPath + ": there is no learning record yet";
    return false;
  }
  // Opened as a plain reader: nothing is set aside, upgraded or written.
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(recordPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    why = recordPath + ": " + (db ? sqlite3_errmsg(db) : "cannot be opened");
    sqlite3_close_v2(db);
    return false;
  }
  sqlite3_busy_timeout(db, 2000);
  const int version = RecordVersion(db);
  std::vector<RecordRow> rows;
  std::string error = version < 0 ? sqlite3_errmsg(db) : "";
  // Version 0 is a record no judgement was written into yet; an older one is read as it is.
  if (version >= 1 && version <= kRecordVersion) rows = RecordRows(db, error);
  sqlite3_close_v2(db);
  if (version < 0 || !error.empty()) {
    why = recordPath + ": not a learning record that can be read" + (error.empty() ? "" : " (" + error + ")");
    return false;
  }
  if (version > kRecordVersion) {
    why = recordPath + ": written by a newer program (version " + std::to_string(version) + ")";
    return false;
  }

  std::ofstream out(csvPath, std::ios::binary | std::ios::trunc);
  if (!out) {
    why = csvPath + ": cannot be written";
    return false;
  }
  static const char* const kHeader[] = {"日時",     "冒険の書", "名前",     "冒険",     "レベル", "問題の組",
                                        "問題ファイル", "問題番号", "問題（上）", "問題（下）", "答え",   "判定",
                                        "ひとこと", "HPの増減", "かかった秒数", "練習で正解した日時"};
  out << "\xEF\xBB\xBF";
  auto line = [&out](const std::vector<std::string>& fields) {
    for (std::size_t k = 0; k < fields.size(); ++k) out << (k ? "," : "") << CsvField(fields[k]);
    out << "\r\n";
  };
  line(std::vector<std::string>(std::begin(kHeader), std::end(kHeader)));
  for (const RecordRow& r : rows) {
    const JudgementEntry& j = r.judgement;
    line({DateTimeText(j.at), std::to_string(r.adventure.book), HeroNameText(r.adventure.heroName), std::to_string(r.adventureId),
          LevelWords(r.adventure.level), j.levelFolder, j.monster, std::to_string(j.problem), PartText(j.part1Codes, j.part1Text),
          PartText(j.part2Codes, j.part2Text), maths::readable(j.typed), VerdictWords(r.verdictKey), j.remark,
          std::to_string(j.hpChange), std::to_string(j.seconds), r.reviewedAt ? DateTimeText(r.reviewedAt) : ""});
  }
  out.flush();
  if (!out) {
    why = csvPath + ": could not be written whole";
    return false;
  }
  return true;
}

}  // namespace nomorika
