/*
 * Keeps text settings in an INI file through one QSettings object, where a written value can be
 * read back at once but may reach the disk only at flush.
 */
#include "platform/qt/qt_settings.h"

namespace nomorika {

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "nomorika", "nomorika")) {}

QtSettingsStore::QtSettingsStore(const QString& file)
    : settings_(std::make_unique<QSettings>(file, QSettings::IniFormat)) {}

std::optional<std::string> QtSettingsStore::read(const std::string& key) {
  // A file QSettings could not parse is read as holding nothing: every setting its default.
  if (settings_->status() == QSettings::FormatError) return std::nullopt;
  const QVariant v = settings_->value(QString::fromStdString(key));
  // A missing key gives an invalid QVariant and an unquoted a,b a string list, so both fail here;
  // an empty string passes.
  if (v.typeId() != QMetaType::QString) return std::nullopt;
  return v.toString().toStdString();
}

void QtSettingsStore::write(const std::string& key, const std::string& value) {
  settings_->setValue(QString::fromStdString(key), QString::fromStdString(value));
}

// sync() also loads changes other processes made to the file.
void QtSettingsStore::flush() { settings_->sync(); }

}  // namespace nomorika
