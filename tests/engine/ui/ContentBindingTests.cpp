/*
 * Follows listeners written in JSON from the file to the method call. MenuTemplate builds the
 * text, TempContent stores it, AssetDatabase loads it as a Template, and instantiating that gives
 * a menu whose Button and Slider events are bound to MenuActions by method name. Taps sent through
 * the EventSystem then have to arrive in the fields of MenuActions, while faulty listeners have to
 * fail during the load. The component type must be registered before anything is loaded, which
 * SetUp does.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/reflect/ContentError.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/assets/TempContent.h"
#include "tests/engine/ui/UiTestFixture.h"

namespace engine::test {
namespace {

// What the menu's buttons call.
class MenuActions final : public Component {
 public:
  // The fields start at values that no listener here would leave behind, so an unchanged field
  // shows that its method was not called.
  int plays = 0;
  float volume = 0.0f;
  std::string mode;

  void Play() { ++plays; }
  void SetVolume(float value) { volume = value; }
  void SetMode(std::string value) { mode = std::move(value); }

  // The strings are the names that "method" in the JSON is matched against. The three methods
  // cover the forms under test: no parameter, a float that an event can supply, and a string that
  // needs a fixed argument.
  template <class V>
  void Reflect(V& v) {
    v.Method("Play", &MenuActions::Play);
    v.Method("SetVolume", &MenuActions::SetVolume);
    v.Method("SetMode", &MenuActions::SetMode);
  }
};

// Both parameters are pasted in unquoted as the values of onClick and onValueChanged, so they must
// be complete JSON arrays. Positions are offsets from the screen centre (540, 960): the title is
// centred at y 1360, the slider at y 1160 and the button at y 760, so none of them overlap.
std::string MenuTemplate(const std::string& playListeners, const std::string& volumeListeners) {
  return R"({"$type": "Template", "root": {
    "name": "Menu",
    "components": [{"$type": "RectTransform"}, {"$type": "Canvas", "sortingOrder": 1}],
    "children": [
      {"name": "Actions", "components": [{"$type": "MenuActions"}]},
      {"name": "Title", "components": [{"$type": "RectTransform", "sizeDelta": [600, 80], "anchoredPosition": [0, 400]},
                                       {"$type": "Text", "text": "<b>Redoubt</b>", "raycastTarget": false}]},
      {"name": "Play", "components": [
        {"$type": "RectTransform", "sizeDelta": [300, 120], "anchoredPosition": [0, -200]},
        {"$type": "Image", "sprite": "ui/button"},
        {"$type": "Button", "onClick": )" +
         playListeners + R"(}]},
      {"name": "Volume", "components": [
        {"$type": "RectTransform", "sizeDelta": [400, 40], "anchoredPosition": [0, 200]},
        {"$type": "Image"},
        {"$type": "Slider", "value": 0.25, "onValueChanged": )" +
         volumeListeners + R"(}]}]}})";
}

// Two listeners on one click: Play takes nothing, and SetMode gets its string from "argument", as
// a click carries no value.
constexpr const char* kPlay =
    R"([{"target": {"$ref": "Actions", "component": "MenuActions"}, "method": "Play"},
        {"target": {"$ref": "Actions", "component": "MenuActions"}, "method": "SetMode", "argument": "campaign"}])";
// Has no "argument", so SetVolume receives the float that the slider's event passes.
constexpr const char* kVolume =
    R"([{"target": {"$ref": "Actions", "component": "MenuActions"}, "method": "SetVolume"}])";

class ContentBindingTest : public ::testing::Test {
 protected:
  TempContent content;
  // Built from content.root(), so content has to be declared before it.
  AssetDatabase database{content.root(), engine::EngineContent()};
  engine::EngineWorld world;

  void SetUp() override { database.types().RegisterComponent<MenuActions>("MenuActions"); }

  // Returns the root of the instantiated menu, which lives in the world. The path has no extension
  // here, while the errors name the file with ".json".
  GameObject& Build(const std::string& json) {
    content.Write("ui/menu", json);
    return database.Load<Template>("ui/menu").Instantiate(world);
  }
  // Gives the message of the ContentError, or "loaded" if the load succeeds, which then fails the
  // prefix check of the caller with a readable text. Exceptions of other types pass through and
  // fail the test.
  std::string LoadError(const std::string& json) {
    content.Write("ui/broken", json);
    try {
      database.Load<Template>("ui/broken");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "loaded";
  }
  EventSystem& events() { return world.Subsystem<EventSystem>(); }
};

TEST_F(ContentBindingTest, ButtonClickFromAPointerReachesTheContentBoundListeners) {
  GameObject& menu = Build(MenuTemplate(kPlay, kVolume));
  auto* actions = menu.transform().Find("Actions")->gameObject().GetComponent<MenuActions>();
  auto* button = menu.transform().Find("Play")->gameObject().GetComponent<Button>();
  ASSERT_EQ(button->onClick.GetPersistentEventCount(), 2);
  // The reference has to resolve to the component inside this instance of the menu, the same
  // object that Find() reaches.
  EXPECT_EQ(button->onClick.GetPersistentTarget(0), actions);
  EXPECT_EQ(button->onClick.GetPersistentMethodName(1), "SetMode");
  int codeListener = 0;
  // The check inside the listener runs during the click, which proves the order; the counter
  // proves that the listener ran at all.
  button->onClick.AddListener([&] {
    EXPECT_EQ(actions->plays, 1);  // content listeners come first
    ++codeListener;
  });

  // The point (540, 760) is the centre of the Play button.
  events().Tap({540, 960 - 200});

  EXPECT_EQ(actions->plays, 1);
  EXPECT_EQ(actions->mode, "campaign");
  EXPECT_EQ(codeListener, 1);
  // The title above it does not take pointers; a tap on it reaches nothing.
  events().Tap({540, 960 + 400});
  EXPECT_EQ(actions->plays, 1);
  EXPECT_EQ(menu.transform().Find("Title")->gameObject().GetComponent<Text>()->text(), "<b>Redoubt</b>");
}

// Neither the loaded 0.25 nor SetValueWithoutNotify may reach SetVolume, so volume stays at 0
// until a pointer moves the slider.
TEST_F(ContentBindingTest, SliderLoadsItsValueSilentlyAndPassesChangesOn) {
  GameObject& menu = Build(MenuTemplate(kPlay, kVolume));
  auto* actions = menu.transform().Find("Actions")->gameObject().GetComponent<MenuActions>();
  auto* slider = menu.transform().Find("Volume")->gameObject().GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FLOAT_EQ(actions->volume, 0.0f);

  slider->SetValueWithoutNotify(0.5f);
  EXPECT_FLOAT_EQ(actions->volume, 0.0f);
  // The track runs from x 340 to 740, so a tap at 640 gives (640 - 340) / 400 = 0.75.
  events().Tap({540 + 100, 960 + 200});  // three quarters along the 400-wide track
  EXPECT_FLOAT_EQ(actions->volume, 0.75f);
}

// Destroys the bound object after the menu is built. The click must pass over both persistent
// listeners and still reach the one added in code, and the event reports null for the lost target.
TEST_F(ContentBindingTest, DestroyedTargetIsSkipped) {
  GameObject& menu = Build(MenuTemplate(kPlay, kVolume));
  auto* button = menu.transform().Find("Play")->gameObject().GetComponent<Button>();
  world.DestroyImmediate(&menu.transform().Find("Actions")->gameObject());
  int codeListener = 0;
  button->onClick.AddListener([&] { ++codeListener; });

  events().Tap({540, 960 - 200});

  EXPECT_EQ(codeListener, 1);
  EXPECT_EQ(button->onClick.GetPersistentTarget(0), nullptr);
}

// Puts one faulty listener list into an otherwise valid menu per case, in either the click or the
// slider slot. The mistakes have to surface when the template loads, before anything is
// instantiated or clicked.
TEST_F(ContentBindingTest, BadListenersAreContentErrors) {
  const struct {
    const char* name;
    std::string play;
    std::string volume;
    std::string error;
  } cases[] = {
      {"unknown method", R"([{"target": {"$ref": "Actions", "component": "MenuActions"}, "method": "Ply"}])", kVolume,
       "MenuActions has no bindable method \"Ply\""},
      {"argument the click cannot give",
       R"([{"target": {"$ref": "Actions", "component": "MenuActions"}, "method": "SetVolume"}])", kVolume,
       "method \"SetVolume\" takes a float, the event passes none: give an \"argument\""},
      {"fixed argument of the wrong type",
       R"([{"target": {"$ref": "Actions", "component": "MenuActions"}, "method": "SetVolume", "argument": "loud"}])",
       kVolume, "expected a number, got"},
      {"event argument of another type", kPlay,
       R"([{"target": {"$ref": "Actions", "component": "MenuActions"}, "method": "SetMode"}])",
       "method \"SetMode\" takes a string, the event passes a float"},
      {"missing object", R"([{"target": {"$ref": "Nowhere"}, "method": "Play"}])", kVolume, "Nowhere"},
      {"component the object lacks", R"([{"target": {"$ref": "Title", "component": "MenuActions"}, "method": "Play"}])",
       kVolume, "object \"Title\" has no MenuActions"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = LoadError(MenuTemplate(c.play, c.volume));
    // The message must start with the file, so that the broken content can be found; the cause is
    // looked for anywhere in the text, since more detail may stand between the two.
    EXPECT_THAT(error, ::testing::StartsWith("ui/broken.json: "));
    EXPECT_THAT(error, ::testing::HasSubstr(c.error));
  }
}

}  // namespace
}  // namespace engine::test
