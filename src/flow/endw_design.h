#pragma once
// The quit dialog with its three choices.
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace endw {
inline constexpr const char* Option1 = "Option1";  // 記録して終了
inline constexpr const char* Option2 = "Option2";  // 記録だけする
inline constexpr const char* Option3 = "Option3";  // 記録せず終了
inline constexpr const char* Command1 = "Command1";  // "OK"
inline constexpr const char* Command2 = "Command2";  // "ｷｬﾝｾﾙ"
inline constexpr const char* kChoices[] = {Option1, Option2, Option3};
}  // namespace endw

std::unique_ptr<Form> MakeEndw();

}  // namespace nomorika
