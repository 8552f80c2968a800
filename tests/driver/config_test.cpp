// The language configuration file and the voice factory.
#include "driver/config.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <typeinfo>

#include "languages/speak_american.h"
#include "languages/speak_arabic.h"
#include "languages/speak_french.h"
#include "support/test_support.h"

namespace {

using test_support::data_path;
using test_support::TempDir;

std::string voice_lines(const std::string& language, const std::string& dba = "VOXTEST") {
  return language + "\n" + data_path("driver/inventory.txt") + "\n" +
         data_path("driver/dictionary.txt") + "\n" + data_path("driver/rules.txt") + "\n" + dba +
         "\n";
}

TEST(LoadSpeakTest, BuildsTheClassOfEachLanguage) {
  TempDir dir;
  const std::pair<const char*, const std::type_info*> cases[] = {
      {"American", &typeid(SpeakAmerican)}, {"Arabic", &typeid(SpeakArabic)},
      {"Dutch", &typeid(SpeakAmerican)},    {"French", &typeid(SpeakFrench)},
      {"Spanish", &typeid(SpeakAmerican)},
  };
  for (const auto& [language, type] : cases) {
    std::string path = dir.write("voice.ini", voice_lines(language));
    std::unique_ptr<Speak> voice(load_Speak(path.c_str()));
    const Speak& built = *voice;
    EXPECT_EQ(typeid(built), *type) << language;
    EXPECT_STREQ(voice->get_dba(), "VOXTEST");
  }
}

TEST(LoadSpeakTest, ValuesAreTakenRaw) {
  TempDir dir;
  std::string path =
      dir.write("voice.ini", voice_lines("French", "  my voice ") + "ignored\nlines\n");
  std::unique_ptr<Speak> voice(load_Speak(path.c_str()));
  EXPECT_STREQ(voice->get_dba(), "  my voice ");

  std::string four = voice_lines("French");
  four.erase(four.rfind("VOXTEST"));
  path = dir.write("four.ini", four);
  voice.reset(load_Speak(path.c_str()));
  EXPECT_STREQ(voice->get_dba(), "");
}

struct ErrorCase {
  const char* name;
  std::string config;
  std::string message;
};

TEST(LoadSpeakTest, ErrorsAndTheirOrder) {
  TempDir dir;
  std::string inventory = data_path("driver/inventory.txt");
  std::string dictionary = data_path("driver/dictionary.txt");
  std::string rules = data_path("driver/rules.txt");
  std::string missing = dir.file("missing.txt");
  const ErrorCase cases[] = {
      {"missing inventory", "French\n" + missing + "\n" + dictionary + "\n" + rules + "\nV\n",
       "Speak initialization fails: " + missing + "\n"},
      {"missing dictionary", "French\n" + inventory + "\n" + missing + "\n" + rules + "\nV\n",
       "Speak initialization fails: " + missing + "\n"},
      {"missing rules", "French\n" + inventory + "\n" + dictionary + "\n" + missing + "\nV\n",
       "Speak initialization fails: " + missing + "\n"},
      {"inventory reported first",
       "French\n" + missing + "1\n" + missing + "2\n" + missing + "3\nV\n",
       "Speak initialization fails: " + missing + "1\n"},
      {"missing file before unknown language",
       "Klingon\n" + inventory + "\n" + missing + "\n" + rules + "\nV\n",
       "Speak initialization fails: " + missing + "\n"},
      {"lower case language", voice_lines("american"), "Unknown language american\n"},
      {"trailing space", voice_lines("French "), "Unknown language French \n"},
      {"carriage returns",
       "French\r\n" + inventory + "\r\n" + dictionary + "\r\n" + rules + "\r\nV\r\n",
       "Speak initialization fails: " + inventory + "\r\n"},
      {"empty file", "", "Speak initialization fails: \n"},
      {"directory as data file",
       "French\n" + dir.path() + "\n" + dictionary + "\n" + rules + "\nV\n",
       "Speak initialization fails: " + dir.path() + "\n"},
  };
  for (const ErrorCase& c : cases) {
    std::string path = dir.write("voice.ini", c.config);
    SCOPED_TRACE(c.name);
    EXPECT_FATAL(delete load_Speak(path.c_str()), -1, c.message);
  }
  EXPECT_FATAL(delete load_Speak(missing.c_str()), -1,
               "Speak initialization fails: " + missing + "\n");
}

TEST(LoadSpeakTest, OverLongLineKeepsItsStartAndEmptiesTheRest) {
  TempDir dir;
  // The first line is cut at 254 characters; every later value is empty, so
  // the inventory path is empty.
  std::string path = dir.write(
      "voice.ini", std::string(300, 'F') + "\n" + data_path("driver/inventory.txt") + "\n");
  EXPECT_FATAL(delete load_Speak(path.c_str()), -1, "Speak initialization fails: \n");

  std::string long_dba(254, 'D');
  std::string config = voice_lines("French", long_dba + "tail");
  path = dir.write("voice.ini", config);
  std::unique_ptr<Speak> voice(load_Speak(path.c_str()));
  EXPECT_EQ(std::string(voice->get_dba()), long_dba);
}

TEST(NewSpeakTest, UnknownLanguage) {
  std::istringstream inventory(""), dictionary(""), rules("\n[1 _ ]\n");
  EXPECT_FATAL(delete new_Speak("English", inventory, dictionary, rules, "X"), -1,
               "Unknown language English\n");
}

}  // namespace
