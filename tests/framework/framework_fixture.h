#pragma once
// A scene to drive the framework's components in: a real preference file in a temp dir, the
// data store and the text table started afresh from it, the reward scenes registered (empty),
// the framework's pictures registered, and helpers that build small UI hierarchies in code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/asset_store.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/platform/preferences.h"
#include "engine/render/picture.h"
#include "engine/ui/ui_layer.h"
#include "engine/ui/pointer_reactions.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/text_label.h"
#include "framework/data/global_data_script.h"
#include "framework/data/item_obj_script.h"
#include "framework/data/language_script.h"

namespace fwtest {

using Brimvale::GlobalDataScript;
using Mode = Brimvale::GlobalDataScript::E_GAME_MODE;
using Reward = Brimvale::GlobalDataScript::E_REWARD_ID;

inline const std::vector<std::string>& FrameworkPictures() {
  static const std::vector<std::string> paths = {"Framework/Graphics/star_true",
                                                 "Framework/Graphics/star_false",
                                                 "Framework/Graphics/vibe_on",
                                                 "Framework/Graphics/vibe_off",
                                                 "Framework/Graphics/roulette_coin",
                                                 "Icon/Player_1",
                                                 "Icon/Player_2",
                                                 "Icon/Player_3",
                                                 "Icon/Player_4",
                                                 "Icon/Player_5"};
  return paths;
}

struct FrameworkTest : ::testing::Test {
  static constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so times add up exactly

  engine::Engine engine;
  engine::Scene* scene = nullptr;
  std::filesystem::path dir;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("sg_framework_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
           info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Preferences::Open(dir / "prefs.db");
    GlobalDataScript::TestOnlyResetStaticState();
    Brimvale::LanguageScript::TestOnlyResetStaticState();
    engine::Platform::SetHeadless(true);
    engine::Random::Seed(7);
    for (const char* name : {"GameMain", "ProgressResult", "StarRoulette", "ItemCollection"})
      engine.RegisterScene(name, [](engine::Scene&) {});
    for (const auto& path : FrameworkPictures()) {
      if (!engine::AssetStore::Get<engine::Picture>(path)) {
        auto pic = std::make_shared<engine::Picture>(4, 4, engine::Color{1, 1, 1, 1});
        pic->name = path;
        engine::AssetStore::Register<engine::Picture>(path, pic);
      }
    }
    scene = &engine.NewEmptyScene("GameMain");
  }

  void TearDown() override {
    engine::Preferences::OpenInMemory();
    GlobalDataScript::TestOnlyResetStaticState();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // The five-skin catalogue as the main scene builds it.
  static void BuildCatalogue() {
    std::vector<std::string> icons, prefabs;
    for (int i = 1; i <= 5; ++i) {
      icons.push_back("Icon/Player_" + std::to_string(i));
      prefabs.push_back("Player/Player" + std::to_string(i));
    }
    GlobalDataScript::InitItems(icons, prefabs);
  }
  static void Own(std::initializer_list<int> numbers) {
    for (int n : numbers) GlobalDataScript::ItemObjList()[n - 1]->OpenItem();
  }

  void Frame(float dt = kFrame) { engine.Step(dt); }
  // Transactions the preference store has committed so far: one game event makes one.
  static long long Commits() { return engine::Preferences::Store().commits(); }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  // --- UI hierarchies ---
  engine::SceneObject* UILayer() {
    auto* c = scene->CreateObject("Canvas");
    c->Attach<engine::UILayer>();
    return c;
  }
  engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent = nullptr) {
    auto* o = scene->CreateObject(name, parent);
    o->Attach<engine::UIBox>();
    return o;
  }
  engine::TextLabel* Label(const std::string& name, engine::SceneObject* parent = nullptr) {
    return Element(name, parent)->Attach<engine::TextLabel>();
  }
  engine::Image* Img(const std::string& name, engine::SceneObject* parent = nullptr) {
    return Element(name, parent)->Attach<engine::Image>();
  }
  static engine::SoundSource* Sound(engine::SceneObject* o) {
    auto* s = o->Attach<engine::SoundSource>();
    auto clip = std::make_shared<engine::SoundClip>();
    clip->samples.assign(44100, 0.0f);  // one second
    s->clip = clip;
    return s;
  }
  static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->liveFlag(); }
  // The resource path of the picture an image shows ("" for none or an unknown one).
  static std::string PicturePath(const engine::Image* img) {
    if (!img || !img->picture()) return "";
    for (const auto& path : FrameworkPictures())
      if (engine::AssetStore::Get<engine::Picture>(path) == img->picture()) return path;
    return img->picturePath();
  }
  // Releases the pointer on an element, as the UI system does after the frame updates.
  static void Release(engine::SceneObject* o) {
    ASSERT_NE(o, nullptr);
    auto* t = o->Find<engine::PointerReactions>();
    ASSERT_NE(t, nullptr) << o->name() << " has no event trigger";
    t->OnRelease(engine::Vec2(0.0f), true);
  }
};

}  // namespace fwtest
