#pragma once
// The player's settings in the desktop's configuration folder, through QSettings (an INI file,
// $XDG_CONFIG_HOME/nomorika/nomorika.ini on Linux). Values are kept and read as plain text;
// anything that is not one text (a list, a file that cannot be parsed) reads as missing.
#include <QSettings>
#include <memory>

#include "platform/settings_store.h"

namespace nomorika {

class QtSettingsStore : public SettingsStore {
 public:
  // The user's own settings file.
  QtSettingsStore();
  // A given INI file (for tests).
  explicit QtSettingsStore(const QString& file);

  std::optional<std::string> read(const std::string& key) override;
  void write(const std::string& key, const std::string& value) override;
  // Writes the file now: the program may be ended from outside at any time.
  void flush() override;

  // Where the settings are kept.
  QString fileName() const { return settings_->fileName(); }

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace nomorika
