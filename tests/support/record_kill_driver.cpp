// Writes judgements into a learning record for the kill test (tests/record_kills.sh), through a
// file-system layer of SQLite's that can stop the program (SIGKILL) at its k-th call that
// changes a file: a write, a truncation, a flush or a removal.
//
//   record_kill_driver prepare <dir> <n>             a record with judgements 0..n-1
//   record_kill_driver write <dir> <k> [kill-at <m>] [no-close]
//       opens the record, starts an adventure and writes judgement k; prints "written"; with
//       no-close the program ends without closing the record
//   record_kill_driver check <dir> <n>               opens the record as a start does and prints
//       "opened <how>", "integrity <result>", "rows <count>", and "last whole" or "last torn"
//       when a judgement n was written.
// With kill-at, "calls <c>" is printed when the program ran to its end (c calls were made).
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "state/learning_record.h"

using namespace nomorika;

namespace {

long gCalls = 0, gKillAt = 0;

void Tick() {
  if (++gCalls == gKillAt) ::kill(::getpid(), SIGKILL);
}

sqlite3_vfs* gReal = nullptr;

struct KFile {
  sqlite3_file base;
  sqlite3_file* real;
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<KFile*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  Tick();
  return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 n) {
  Tick();
  return Real(f)->pMethods->xTruncate(Real(f), n);
}
int Sync(sqlite3_file* f, int flags) {
  Tick();
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReserved(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int i, int sz, int ext, void volatile** p) { return Real(f)->pMethods->xShmMap(Real(f), i, sz, ext, p); }
int ShmLock(sqlite3_file* f, int o, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), o, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }

const sqlite3_io_methods kMethods = {2,        Close,    Read,        Write,       Truncate,   Sync,
                                     FileSize, Lock,     Unlock,      CheckReserved, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
  KFile* k = reinterpret_cast<KFile*>(f);
  k->real = reinterpret_cast<sqlite3_file*>(k + 1);
  const int rc = gReal->xOpen(gReal, name, k->real, flags, out);
  k->base.pMethods = rc == SQLITE_OK && k->real->pMethods ? &kMethods : nullptr;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  Tick();
  return gReal->xDelete(gReal, name, syncDir);
}

sqlite3_vfs gVfs;

void InstallKillingVfs() {
  gReal = sqlite3_vfs_find(nullptr);
  gVfs = *gReal;
  gVfs.zName = "killing";
  gVfs.szOsFile = int(sizeof(KFile)) + gReal->szOsFile;
  gVfs.xOpen = Open;
  gVfs.xDelete = Delete;
  sqlite3_vfs_register(&gVfs, 1);
}

JudgementEntry Entry(int k) {
  JudgementEntry j;
  j.at = 1'797'000'000 + k;
  j.levelFolder = "MON23";
  j.monster = std::to_string(1 + k % 34);
  j.problem = 1 + k % 10;
  j.part1Text = "つぎの方程式を解こう " + std::to_string(k);
  j.part2Codes = "x2j-5x+6=0\r";
  j.typed = "x=2,3 " + std::string(std::size_t(200 + k % 300), 'x');  // long enough to span pages now and then
  j.verdict = RecordVerdict::AnticipatedWrong;
  j.remark = "おしい！ " + std::to_string(k);
  j.hpChange = -k;
  j.seconds = k % 60;
  return j;
}

bool Same(const JudgementEntry& a, const JudgementEntry& b) {
  return a.at == b.at && a.levelFolder == b.levelFolder && a.monster == b.monster && a.problem == b.problem &&
         a.part1Text == b.part1Text && a.part2Codes == b.part2Codes && a.typed == b.typed && a.verdict == b.verdict &&
         a.remark == b.remark && a.hpChange == b.hpChange && a.seconds == b.seconds;
}

const char* OpenedWord(LearningRecord::Opened o) {
  switch (o) {
    case LearningRecord::Opened::Existing: return "existing";
    case LearningRecord::Opened::Created: return "created";
    case LearningRecord::Opened::SetAside: return "set-aside";
    default: return "unavailable";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: record_kill_driver prepare|write|check <dir> <n> [kill-at <m>]\n");
    return 2;
  }
  const std::string mode = argv[1], path = std::string(argv[2]) + "/" + kRecordFileName;
  const int n = std::atoi(argv[3]);
  if (argc >= 6 && std::strcmp(argv[4], "kill-at") == 0) gKillAt = std::atol(argv[5]);
  InstallKillingVfs();
  LearningRecord r;
  const LearningRecord::Opened o = r.open(path, 1'797'000'000);
  if (mode == "prepare" || mode == "write") {
    if (o == LearningRecord::Opened::Unavailable) {
      std::printf("unavailable %s\n", r.why().c_str());
      return 1;
    }
    r.startAdventure({3, "ハルカ ", 3, false, 1'797'000'000});
    const int first = mode == "prepare" ? 0 : n, last = mode == "prepare" ? n : n + 1;
    for (int k = first; k < last; ++k)
      if (!r.write(Entry(k))) {
        std::printf("not written %d\n", k);
        return 1;
      }
    std::printf("written\n");
    if (argc >= 5 && std::strcmp(argv[argc - 1], "no-close") == 0) {
      // Stopped without closing: the judgements stay in the log, not yet folded into the record.
      std::fflush(stdout);
      std::_Exit(0);
    }
    r.close();
    std::printf("calls %ld\n", gCalls);
    return 0;
  }
  std::printf("opened %s\n", OpenedWord(o));
  r.close();
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
  std::string integrity;
  while (sqlite3_step(st) == SQLITE_ROW) integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  std::printf("integrity %s\n", integrity.c_str());
  std::string why;
  const std::vector<RecordRow> rows = RecordRows(db, why);
  sqlite3_close(db);
  std::printf("rows %zu\n", rows.size());
  bool earlierWhole = true;
  for (std::size_t k = 0; k < rows.size() && k < std::size_t(n); ++k) earlierWhole = earlierWhole && Same(rows[k].judgement, Entry(int(k)));
  if (!earlierWhole) std::printf("earlier torn\n");
  if (rows.size() == std::size_t(n) + 1) std::printf("last %s\n", Same(rows.back().judgement, Entry(n)) ? "whole" : "torn");
  return 0;
}
