#pragma once
// Where a script's `screenshot FILE` may write. A script can come from anyone (a recording
// attached to a bug report), so its screenshot never replaces a file that is not a PNG picture
// and never writes through a link: the picture is written beside the target under a name of
// its own and renamed over it, which replaces a name, never what a link points at. The
// player's own --screenshot writes where it is told and does not come here.
//
//   if (auto refused = ScriptScreenshotRefusal(file)) return refused;
//   const std::string fresh = ScriptScreenshotStaging(file);
//   ...write the PNG to fresh...
//   return PlaceScriptScreenshot(fresh, file);
#include <optional>
#include <string>

namespace automation {

// Why `file` may not receive a script's screenshot (an existing link, something that is not a
// regular file, a file that is not a PNG picture), or nothing when it may.
std::optional<std::string> ScriptScreenshotRefusal(const std::string& file);
// The name to write the picture under first, beside `file`.
std::string ScriptScreenshotStaging(const std::string& file);
// Moves the written picture into place (checked once more); an error, or nothing.
std::optional<std::string> PlaceScriptScreenshot(const std::string& fresh, const std::string& file);

}  // namespace automation
