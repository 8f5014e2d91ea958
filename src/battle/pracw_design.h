#pragma once
// The battle window's design: the monster and its problem on the left, the hero and the clock
// on the right, the commands, the answer box and the keypad below.
#include <array>
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace pracw {
inline constexpr const char *mp = "mp", *Label6 = "Label6", *pract1 = "pract1", *pracg1 = "pracg1",
                            *pract2 = "pract2", *pracg2 = "pracg2", *kaitou = "kaitou", *kaitouw = "kaitouw",
                            *msg1 = "msg1", *msg2 = "msg2", *Label7 = "Label7", *ato = "ato", *sname = "sname",
                            *sp = "sp", *level = "level", *hp = "hp", *gold = "gold", *ex = "ex", *lmado = "lmado",
                            *Command1 = "Command1", *Command2 = "Command2", *Command3 = "Command3",
                            *Command4 = "Command4", *Timer1 = "Timer1", *bs = "bs", *enter = "enter";

// A key of the keypad: the code it types (the backspace code for bs); enter has none.
struct Key {
  const char* name;
  const char* caption;
  const char* code;
};
// The 31 code keys and the backspace key, in the keypad's rows.
extern const std::array<Key, 32> kCodeKeys;
}  // namespace pracw

std::unique_ptr<Form> MakePracw();
// The battle window as practice uses it: no clock, and "やめる" (Command3) is the way out, by its
// button, Escape or the close box.
std::unique_ptr<Form> MakeRenshuw();

}  // namespace nomorika
