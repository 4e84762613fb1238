#pragma once
// Which return-visit event a start reports, from the seconds since the previous stamp.
#include <cstdint>
#include <string_view>

// "OneDay_LoginLevel" up to 86399 s (a clock set back counts here too), one more day per event
// up to "FiveDay_LoginLevel" at 431999 s; empty from five days on.
std::string_view ReturnVisitEvent(int64_t elapsedSeconds);
