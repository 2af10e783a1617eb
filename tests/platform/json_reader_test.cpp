// The JSON reader that reads a saved plan back: what a plan file holds comes out as written,
// and every text that is no strict JSON is refused, not read as far as it goes.

#include "platform/core/JsonReader.h"
#include "platform/core/JsonWriter.h"

#include <gtest/gtest.h>

#include <string>

using namespace kestrova::platform;

namespace {

TEST(JsonReader, ReadsAPlanAsWrittenNumbersKeepTheirDigits) {
    const auto plan = readJson(" {\n  \"input\": {\"near\": 0.30000000000000004, \"far\": null, "
                               "\"unit\": \"ft-in\", \"shutter\": \"1/3\\\"\"},\n"
                               "  \"shots\": [1e400, -0, true],\n  \"caption\": \"Sch\u00e4rfe "
                               "\\u00e9\\ud83d\\ude00\"\n}\r\n");
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->kind, JsonValue::Kind::Object);
    // member() returns a pointer and gives nullptr for a name that is not there.
    const JsonValue* input = plan->member("input");
    ASSERT_TRUE(input);
    ASSERT_EQ(input->members.size(), 4u);
    EXPECT_EQ(input->members[0].name, "near"); // in the order written
    EXPECT_EQ(input->member("near")->text, "0.30000000000000004");
    EXPECT_EQ(input->member("far")->kind, JsonValue::Kind::Null);
    EXPECT_EQ(input->member("shutter")->text, "1/3\"");
    EXPECT_EQ(input->member("missing"), nullptr);
    const JsonValue& shots = *plan->member("shots");
    ASSERT_EQ(shots.items.size(), 3u);
    EXPECT_EQ(shots.items[0].text, "1e400"); // beyond a double, passed on as written
    EXPECT_EQ(shots.items[1].text, "-0");
    EXPECT_TRUE(shots.items[2].boolean);
    EXPECT_EQ(plan->member("caption")->text, "Sch\u00e4rfe \u00e9\U0001F600");
}

TEST(JsonReader, ReadsBackWhatTheWriterWrites) {
    // The '+' with a char puts a real NUL inside the string. The writer has to escape it and the
    // other control characters, and the reader has to restore them.
    const std::string control = std::string("tab\there, nul ") + '\0' + " and \x1f";
    JsonObject object(JsonObject::Layout::MemberPerLine);
    // The number is written in its shortest form that reads back as the same double, and the
    // reader gives back those same digits.
    object.string("text", control).number("number", 1.0485396267470082);
    const auto read = readJson(object.text());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->member("text")->text, control);
    EXPECT_EQ(read->member("number")->text, "1.0485396267470082");
}

TEST(JsonReader, RefusesEveryTextThatIsNoStrictJson) {
    // The depth limit sits between these two: 64 nested arrays are read and 65 are refused.
    const std::string nested64 = std::string(64, '[') + std::string(64, ']');
    const std::string nested65 = std::string(65, '[') + std::string(65, ']');
    EXPECT_TRUE(readJson(nested64)) << "64 levels are the most";
    struct Case {
        const char* name;
        std::string text;
    };
    // Each text has to be refused completely, with no partial value returned.
    const Case cases[] = {
        {"empty", ""},
        {"blanks only", " \n"},
        {"two values", "{} {}"},
        {"cut off", "{\"near\": 1"},
        {"trailing comma in an object", "{\"a\": 1,}"},
        {"trailing comma in an array", "[1,]"},
        {"a comment", "{\"a\": 1 /* x */}"},
        {"a name without quotes", "{a: 1}"},
        {"single quotes", "['a']"},
        {"a duplicate name", "{\"near\": 1, \"near\": 2}"},
        {"a leading zero", "[01]"},
        {"a plus sign", "[+1]"},
        {"a point without digits", "[1.]"},
        {"an exponent without digits", "[1e]"},
        {"NaN", "[NaN]"},
        {"Infinity", "[Infinity]"},
        {"a word cut", "[tru]"},
        {"a raw tab in a string", "[\"a\tb\"]"},
        {"an unknown escape", "[\"\\x41\"]"},
        {"a short \\u escape", "[\"\\u00e\"]"},
        {"a lone high surrogate", "[\"\\ud83d\"]"},
        {"a lone low surrogate", "[\"\\ude00\"]"},
        {"an overlong form", "[\"\xc0\xaf\"]"},
        {"a surrogate in UTF-8", "[\"\xed\xa0\x80\"]"},
        {"beyond U+10FFFF", "[\"\xf4\x90\x80\x80\"]"},
        {"a cut UTF-8 character", "[\"\xe2\x82\"]"},
        {"a NUL after the value", std::string("{}\0", 3)},
        {"65 levels", nested65},
    };
    // readJson must return no value for every text in the table.
    for (const Case& c : cases)
        EXPECT_FALSE(readJson(c.text)) << c.name;
}

} // namespace
