#pragma once
// The learning record window's design: how each unit went and the last thirty days at the
// top, the mistakes below, and the chosen mistake typeset with the pupil's and the right answer.
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace kirokuw {
inline constexpr const char *title = "title", *close = "close", *unitsHead = "unitsHead", *unitsColumns = "unitsColumns",
                            *units = "units", *chartHead = "chartHead", *chart = "chart", *chartOld = "chartOld",
                            *chartToday = "chartToday", *chartKey = "chartKey", *mistakesHead = "mistakesHead",
                            *mistakes = "mistakes", *problem1 = "problem1", *problem1Text = "problem1Text",
                            *problem2 = "problem2", *problem2Text = "problem2Text", *typedHead = "typedHead",
                            *typed = "typed", *rightHead = "rightHead", *right = "right", *remark = "remark",
                            *reviewed = "reviewed", *practise = "practise", *practiseAll = "practiseAll",
                            *exportCsv = "exportCsv";
// The chart's size in pixels: a bar of four pixels and a gap of one for each of thirty days.
inline constexpr int kDayWidth = 5, kChartWidth = 30 * kDayWidth, kChartHeight = 90;
}  // namespace kirokuw

std::unique_ptr<Form> MakeKirokuw();

}  // namespace nomorika
