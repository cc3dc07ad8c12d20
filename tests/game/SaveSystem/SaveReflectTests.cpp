/*
 * Shows that a Reflect method is enough to write a record as JSON text and read it back, using two
 * record types made for these tests. Writing is compared with literal text and with the JSON
 * library's own output. Reading from text goes through FromText, while FromJson fills an existing
 * object from a parsed tree; the last test mutates real save text and demands the same record or
 * the same error from both routes.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/JsonText.h"
#include "game/Generic/InsertionOrderedMap.h"
#include "game/Generic/SerializableGuid.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/RecordReadException.h"
#include "game/SaveSystem/RecordSerialization.h"
#include "tests/game/SaveSystem/SaveTestSupport.h"

namespace game {
namespace {

// A record the save system has never seen: its Reflect is all it takes to be written and read.
struct Cargo {
  std::optional<std::string> label;
  int count = 0;

  // One method serves both directions: the visitor passed in either writes the member or fills it
  // through the reference. The order of the calls is the order of the members in the text.
  template <class V>
  void Reflect(V& v) {
    v("label", label);
    v("count", count);
  }
};

// Puts the member kinds side by side: optional and plain values, a shared record, lists of
// records, pointers and strings, a map and a guid.
struct Convoy {
  std::optional<std::string> name;
  std::optional<int> escort;
  bool armed = false;
  std::uint32_t code = 0;
  std::shared_ptr<Cargo> lead;
  std::vector<Cargo> cargo;
  std::vector<std::shared_ptr<Cargo>> spares;
  std::vector<std::string> stops;
  InsertionOrderedMap<std::string, int> tolls;
  SerializableGuid id;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("escort", escort);
    v("armed", armed);
    v("code", code);
    v("lead", lead);
    v("cargo", cargo);
    v("spares", spares);
    v("stops", stops);
    v("tolls", tolls);
    v("id", id);
  }
};

// A null pointer in a list is written as null, and so is an empty optional, so no member is left
// out of the text. Code is the largest 32-bit unsigned value and must not turn negative.
const char* const kConvoyText = R"({
  "name": "night \"run\"",
  "escort": null,
  "armed": true,
  "code": 4294967295,
  "lead": {
    "label": null,
    "count": -3
  },
  "cargo": [
    {
      "label": "grain",
      "count": 7
    }
  ],
  "spares": [
    null
  ],
  "stops": [],
  "tolls": {
    "bridge": 2,
    "gate": 0
  },
  "id": {
    "Part1": 1,
    "Part2": 2,
    "Part3": 3,
    "Part4": 4
  }
})";

Convoy MakeConvoy() {
  Convoy convoy;
  convoy.name = "night \"run\"";
  convoy.armed = true;
  convoy.code = 4294967295u;
  convoy.lead = std::make_shared<Cargo>(Cargo{std::nullopt, -3});
  convoy.cargo.push_back(Cargo{"grain", 7});
  convoy.spares.push_back(nullptr);
  convoy.tolls.Set("bridge", 2);
  convoy.tolls.Set("gate", 0);
  convoy.id = SerializableGuid(1, 2, 3, 4);
  return convoy;
}

TEST(SaveReflectTest, ANewRecordWritesAndReadsThroughItsReflectAlone) {
  EXPECT_EQ(RecordSerialization::ToText(MakeConvoy()), kConvoyText);

  const Convoy read = RecordSerialization::FromText<Convoy>(kConvoyText);
  EXPECT_EQ(read.name, "night \"run\"");
  EXPECT_EQ(read.escort, std::nullopt);
  EXPECT_EQ(read.code, 4294967295u);
  ASSERT_TRUE(read.lead);
  EXPECT_EQ(read.lead->count, -3);
  ASSERT_EQ(read.cargo.size(), 1u);
  EXPECT_EQ(read.cargo[0].label, "grain");
  EXPECT_TRUE(read.spares.empty());  // a null entry is skipped
  EXPECT_EQ(read.tolls, MakeConvoy().tolls);
  EXPECT_EQ(read.id, SerializableGuid(1, 2, 3, 4));
  // Written back it is the same text, apart from the skipped null.
  Convoy expected = MakeConvoy();
  // The null spare was written but is dropped on reading, so the expected side has to lose it
  // before the texts can match.
  expected.spares.clear();
  EXPECT_EQ(RecordSerialization::ToText(read), RecordSerialization::ToText(expected));
}

TEST(SaveReflectTest, ReadingFillsWhatTheTargetHolds) {
  Convoy target = MakeConvoy();
  const auto lead = target.lead;
  // The text merges into the target. Lead keeps its count of -3 because just its label is given;
  // one cargo is appended to the one present, making 2; gate goes from 0 to 5 without losing its
  // place, and ford joins at the end.
  RecordSerialization::FromJson(engine::Json::parse(R"({"lead": {"label": "iron"}, "cargo": [{"count": 1}],
                                                       "tolls": {"gate": 5, "ford": 1}, "escort": 4})"),
                                target);
  EXPECT_EQ(target.lead, lead);  // the same object, filled
  EXPECT_EQ(target.lead->label, "iron");
  EXPECT_EQ(target.lead->count, -3);
  ASSERT_EQ(target.cargo.size(), 2u);  // appended
  EXPECT_EQ(target.cargo[1].count, 1);
  const std::vector<std::pair<std::string, int>> tolls(target.tolls.begin(), target.tolls.end());
  EXPECT_EQ(tolls, (std::vector<std::pair<std::string, int>>{{"bridge", 2}, {"gate", 5}, {"ford", 1}}));
  EXPECT_EQ(target.escort, 4);

  // An explicit null clears these members, whereas a member missing from the text keeps its value.
  RecordSerialization::FromJson(engine::Json::parse(R"({"lead": null, "name": null, "escort": null})"), target);
  EXPECT_FALSE(target.lead);
  EXPECT_EQ(target.name, std::nullopt);
  EXPECT_EQ(target.escort, std::nullopt);
}

TEST(SaveReflectTest, WrongKindsOfANewRecordNameTheirPaths) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The index in spares[1] counts the null before it, so paths follow the text and not the list as
  // read. 1e3 is whole in value but written as a float, and is refused. The two 64-bit extremes
  // catch narrowing before the range check: cut to 32 bits they would become 4294967295 and 0,
  // both acceptable values.
  const Case cases[] = {
      {R"({"escort": "two"})", "Convoy.escort: expected an integer or null, got string"},
      {R"({"name": []})", "Convoy.name: expected a string or null, got array"},
      {R"({"code": -1})", "Convoy.code: -1 is out of range"},
      {R"({"lead": 3})", "Convoy.lead: expected an object, got number"},
      {R"({"spares": [null, {"count": true}]})", "Convoy.spares[1].count: expected an integer, got boolean"},
      {R"({"tolls": {"bridge": null}})", "Convoy.tolls.bridge: expected an integer, got null"},
      {R"({"tolls": [1]})", "Convoy.tolls: expected an object, got array"},
      {R"({"stops": ["a", {}]})", "Convoy.stops[1]: expected a string, got object"},
      {R"({"id": {"Part2": 1e3}})", "Convoy.id.Part2: expected an integer, got number"},
      {R"({"code": 18446744073709551615})", "Convoy.code: 18446744073709551615 is out of range"},
      {R"({"escort": -9223372036854775808})", "Convoy.escort: -9223372036854775808 is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      RecordSerialization::FromText<Convoy>(c.text);
      ADD_FAILURE() << "no error";
    } catch (const RecordReadException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Strings are written as the JSON library writes them, whatever they hold.
TEST(SaveReflectTest, StringsAreEscapedExactlyAsTheJsonLibraryDoes) {
  // The explicit length of 10 keeps the NUL and what follows it inside the string. The last four
  // texts hold broken UTF-8, which the library's replace mode turns into replacement characters
  // instead of throwing.
  const std::string cases[] = {
      "",
      "plain",
      "quote \" backslash \\ slash /",
      "\b\f\n\r\t\x01\x1f\x7f",
      std::string("nul\0inside", 10),
      "v\xC3\xA4lley \xE2\x82\xAC \xF0\x9F\x98\x80",
      "cut \xC3",
      "bad \xFF\xFE byte",
      "overlong \xC0\xAF and surrogate \xED\xA0\x80",
      "\xE2\x82 short then ascii",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(::testing::PrintToString(text));
    Cargo cargo;
    cargo.label = text;
    engine::Json expected = engine::Json::object();
    expected["label"] = text;
    expected["count"] = 0;
    EXPECT_EQ(RecordSerialization::ToText(cargo), expected.dump(2, ' ', false, engine::Json::error_handler_t::replace));
    EXPECT_EQ(RecordSerialization::ToText(cargo, -1),
              expected.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
  }
}

TEST(SaveReflectTest, TextIsReadAsTheJsonLibraryReadsIt) {
  struct Case {
    std::string_view text;
    const char* label;  // as read, or nullptr for none
    int count;
  };
  const Case cases[] = {
      {"\t{\r\n\"label\"  :  \"a\" , \"count\":1 }\n", "a", 1},
      {R"({"l\u0061bel": "\u00e4\ud83d\ude00\/\n", "count": -0})", "\xC3\xA4\xF0\x9F\x98\x80/\n", 0},
      // A member named twice counts once, with its last value, as the library merges it.
      {R"({"count": "x", "label": "first", "count": 2, "label": "second"})", "second", 2},
      {R"({"unknown": {"deep": [1, 2.5e-3, -1E+2, true, null, "s", {}]}, "count": 9})", nullptr, 9},
      {"\xEF\xBB\xBF{\"count\": 3}", nullptr, 3},
      {std::string_view("{\"count\": 4}\0 after a NUL", 20), nullptr, 4},
      // Skipped values are numbers as the library reads them, past 64 bits too.
      {R"({"unknown": [18446744073709551616, -9223372036854775809, 1e-400], "count": 5})", nullptr, 5},
      // An earlier copy of a member counts for nothing, whatever it held.
      {R"({"label": {"x": [1]}, "count": 1, "label": "b"})", "b", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Cargo read = RecordSerialization::FromText<Cargo>(c.text);
    EXPECT_EQ(read.label, c.label ? std::optional<std::string>(c.label) : std::nullopt);
    EXPECT_EQ(read.count, c.count);
  }
  // Several are near neighbours of the accepted texts: 1e400 is too large for a double and fails,
  // though 1e-400 is accepted above; a lone surrogate fails, though a proper pair is read.
  const char* const notJson[] = {
      "",
      "{",
      R"({"count": 1,})",
      R"({"count": 01})",
      R"({"count": 1} x)",
      R"({"label": "a\x"})",
      "[1,]",
      R"({"a":1e400})",
      R"({"a":"\ud800"})",
      R"({"a":"\udc00x"})",
      "{\"a\":\"\x01\"}",
      "{\"a\":\"\xC0\xAF\"}",
      "nul",
      R"({"a":-})",
      R"({"a":.5})",
      R"({"a":1.})",
      R"({"a":tru})",
      // What is skipped is checked all the same.
      R"({"unknown": [1, tru], "count": 1})",
      R"({"unknown": {"a" 1}, "count": 1})",
      R"({"unknown": "\ud800", "count": 1})",
  };
  for (const char* text : notJson) {
    SCOPED_TRACE(text);
    EXPECT_THROW(RecordSerialization::FromText<Cargo>(text), RecordReadException);
  }
}

// Mutations of the populated save text: whatever survives, the one-pass reader reads it as the JSON library's
// own reading of it, or fails where the library fails, with the library's message.
TEST(SaveReflectTest, MutatedSaveTextReadsAsTheLibrarysReading) {
  const std::string golden = save_test::Fixture("populated_game_data.json");
  const std::string alphabet = "{}[]\",:\\ \n0123456789-+.eEtrufalsn\x80\xC3\xFF";
  // With a fixed seed the standard engine gives the same sequence on each run, so a failing round
  // can be repeated.
  std::mt19937 random(20240611);
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = golden;
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % text.size();
      const char c = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0:
          text[at] = c;
          break;
        case 1:
          text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
          break;
        default:
          text.erase(at, 1);
      }
    }
    SCOPED_TRACE(text);
    std::string expected;
    std::string expectedError;
    try {
      GameData reference;
      RecordSerialization::FromJson(engine::ParseJsonText(text), reference);
      expected = RecordSerialization::ToText(reference);
    } catch (const engine::JsonTextError& e) {
      // Parse errors from the tree route carry no record name, so it is put in front here to match
      // the message that FromText raises.
      expectedError = std::string("GameData: ") + e.what();
    } catch (const RecordReadException& e) {
      expectedError = e.what();
    }
    try {
      const std::string read = RecordSerialization::ToText(RecordSerialization::FromText<GameData>(text));
      EXPECT_EQ(read, expected);
      // An accepted text must also have been accepted by the tree route; otherwise expectedError
      // holds that route's message and this check fails. In the catch below, an empty
      // expectedError gives the mismatch the other way round.
      EXPECT_EQ(expectedError, "");
      ++accepted;
    } catch (const RecordReadException& e) {
      EXPECT_EQ(e.what(), expectedError);
    }
  }
  // Guards the test itself: if nearly all of the 3000 rounds were refused, the comparison of
  // records would hardly be exercised.
  EXPECT_GT(accepted, 300);
}

}  // namespace
}  // namespace game
