#pragma once
// Where the player's settings are kept from one run to the next: plain texts by key. The real
// program keeps them in the desktop's configuration folder; a host without one keeps them in
// memory for the run. What a value means, and what a foreign value falls back to, is the rules'.
#include <map>
#include <optional>
#include <string>

namespace nomorika {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The value kept under `key`, or nothing when none is kept (or it cannot be read as text).
  virtual std::optional<std::string> read(const std::string& key) = 0;
  virtual void write(const std::string& key, const std::string& value) = 0;
  // Makes what was written lasting (one file write for a whole change of settings).
  virtual void flush() {}
};

class MemorySettings : public SettingsStore {
 public:
  std::optional<std::string> read(const std::string& key) override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void write(const std::string& key, const std::string& value) override { values[key] = value; }

  std::map<std::string, std::string> values;
};

}  // namespace nomorika
