#include "files/text_file.h"

#include <gtest/gtest.h>

namespace helvor::test {
namespace {

TEST(TextEncoding, TextThatIsNotUtf8IsReadAsLatin1) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Cadran de la mairie", "Cadran de la mairie"},
      {"Cadran de l'\xC3\xA9glise", "Cadran de l'\xC3\xA9glise"},  // already UTF-8
      {"Cadran de l'\xE9glise", "Cadran de l'\xC3\xA9glise"},      // é in Latin-1
      {"C\xF4t\xE9 sud, 48\xB0", "C\xC3\xB4t\xC3\xA9 sud, 48\xC2\xB0"},
      {"\xFF", "\xC3\xBF"},
      {"coup\xC3", "coup\xC3\x83"},  // a UTF-8 sequence cut short is Latin-1
      {"", ""},
  };
  for (const auto& [text, utf8] : cases) EXPECT_EQ(utf8FromLatin1WhenInvalid(text), utf8) << text;
}

}  // namespace
}  // namespace helvor::test
