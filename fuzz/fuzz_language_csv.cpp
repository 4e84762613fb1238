// Fuzzes the text table loader: any file content loads some texts (or none) with an error line,
// never a crash. The table reads its file through the resource system, so each input is written
// to a private asset folder first.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/asset_store.h"
#include "framework/data/language_script.h"

namespace {

const std::filesystem::path& AssetDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() /
             ("sweepguard-fuzz-language-" + std::to_string(getpid()));
    std::filesystem::create_directories(d / "Framework" / "CSV");
    engine::AssetStore::SetAssetRoot(d);
    engine::log::SetQuiet(true);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = AssetDir() / "Framework" / "CSV" / "Language.csv";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  using Brimvale::LanguageScript;
  for (int column : {LanguageScript::SYSTEM_LANGUAGE_JP, LanguageScript::SYSTEM_LANGUAGE_NO_JP}) {
    LanguageScript::SetLanguageNo(column);
    LanguageScript::LoadCsv();
    // Every id is asked for, loaded or not.
    for (int id = 0; id <= static_cast<int>(LanguageScript::eDISPLAY_NO::LOADING_MESSAGE); ++id)
      (void)LanguageScript::GetStr(static_cast<LanguageScript::eDISPLAY_NO>(id));
  }
  return 0;
}
