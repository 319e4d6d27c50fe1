// Texts of the distribution screens: numbers as they write them and the switch to the small
// stroke font and back.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kvelan::distribution {

// Decimal, without leading blanks or zeros.
std::string Number(int value);

// The parts one after another.
std::string Join(std::initializer_list<std::string_view> parts);

// Texts after it are drawn in the small stroke font until ScreenFont is selected again.
void SelectSmallStrokeFont();
void SelectScreenFont();

}  // namespace kvelan::distribution
