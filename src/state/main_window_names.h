#pragma once
// The controls of the main window that the game's code names, each name written once.
namespace nomorika::rpgw {

// The setup screen.
inline constexpr const char* Label3 = "Label3";  // "問題のレベル"
inline constexpr const char* Option1 = "Option1";  // the levels: 上級, 中級, 初級
inline constexpr const char* Option2 = "Option2";
inline constexpr const char* Option3 = "Option3";
inline constexpr const char* Label6 = "Label6";  // "問題の出題数"
inline constexpr const char* Label8 = "Label8";  // "少ない"
inline constexpr const char* HScroll1 = "HScroll1";  // how often problems come
inline constexpr const char* Label10 = "Label10";  // "多い"
inline constexpr const char* Label13 = "Label13";  // "冒険の書"
inline constexpr const char* List1 = "List1";  // the eight books
inline constexpr const char* Label12 = "Label12";  // "主人公名"
inline constexpr const char* Text1 = "Text1";  // the hero's name
inline constexpr const char* ok = "ok";
inline constexpr const char* kiroku = "kiroku";  // "学習の記録" of the chosen book
inline constexpr const char* settei = "settei";  // "設定", the settings window

// Both screens.
inline constexpr const char* Command7 = "Command7";  // "Help"
inline constexpr const char* Label1 = "Label1";  // the status line's three rows
inline constexpr const char* Label2 = "Label2";
inline constexpr const char* Label4 = "Label4";

// The map screen.
inline constexpr const char* button1 = "button1";  // the direction buttons: west, east, north, south
inline constexpr const char* button2 = "button2";
inline constexpr const char* button3 = "button3";
inline constexpr const char* button4 = "button4";
inline constexpr const char* Command1 = "Command1";  // 地図
inline constexpr const char* Command2 = "Command2";  // 食べ物
inline constexpr const char* Command3 = "Command3";  // 持ち物
inline constexpr const char* Command4 = "Command4";  // 紋章
inline constexpr const char* Command5 = "Command5";  // 調べる
inline constexpr const char* Command6 = "Command6";  // 終了
inline constexpr const char* mapw = "mapw";
inline constexpr const char* Timer1 = "Timer1";  // the animation of the map, once a second

inline constexpr const char* kLevelOptions[] = {Option1, Option2, Option3};
// Direction button d (1 west, 2 east, 3 north, 4 south) is kDirectionButtons[d - 1].
inline constexpr const char* kDirectionButtons[] = {button1, button2, button3, button4};
inline constexpr const char* kSetupControls[] = {ok,      Option1, Option2, Option3, HScroll1, Label3, Label8,
                                                 Label6,  Label10, Label12, Label13, Text1,    List1,  kiroku,
                                                 settei};
inline constexpr const char* kMapCommands[] = {Command1, Command2, Command3, Command4, Command5, Command6};
inline constexpr const char* kStatusLabels[] = {Label1, Label2, Label4};

}  // namespace nomorika::rpgw
