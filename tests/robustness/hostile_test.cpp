// Hostile bytes and odd files: NUL, bytes 0x80 to 0xFF, carriage returns and
// control bytes in text lines and in every data file; files that end in the
// middle of a line or a tree; empty files; directories and /dev/null in place
// of data files. Each gives its ordinary result or a clear diagnostic.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "driver/config.h"
#include "driver/driver.h"
#include "inventory/zphoneme.h"
#include "phonemes/phoneme.h"
#include "robustness_support.h"
#include "support/test_support.h"
#include "text/dictionary.h"
#include "text/letter2phone.h"

namespace {

using robustness::kDictionary;
using robustness::kInventory;
using robustness::kRules;
using robustness::make_voice;
using robustness::names;
using test_support::capture_fatal;
using test_support::program_path;
using test_support::run_process;
using test_support::TempDir;

using namespace std::string_literals;

std::string transcribed(Speak& voice, const std::string& line) {
  LPhonemePlus phonemes;
  voice.transcribe(phonemes, line.c_str(), 130, 40, 1);
  return names(phonemes);
}

TEST(HostileTest, TextLineBytes) {
  struct Case {
    std::string line, phonemes;
  };
  const Case cases[] = {
      {"ma", "m|a"},
      {"ma\0dd"s, "m|a"},  // the text ends at a NUL
      {"ma\r", "m|a"},     // ma\r is no dictionary word: letters, \r silent
      {"\x80ma\xff"
       "d",
       "m|a|d"},                   // 0x80 to 0xBF part words, 0xC0 to 0xFF stay in them
      {"\xbf\xc0\xff", ""},        // a word of unknown letters is silent
      {"\x01\x1b[0mad", "m|a|d"},  // control bytes stay in words and are silent here
      {"\t\v\f\r", ""},
      {"\\\x01\x02 ma", "m|a"},  // a tag of control bytes
      {std::string(254, '\xff'), ""},
  };
  auto voice = make_voice();
  for (const Case& c : cases) {
    auto fatal = capture_fatal([&] { EXPECT_EQ(transcribed(*voice, c.line), c.phonemes); });
    EXPECT_FALSE(fatal.raised) << fatal.message;
  }
}

TEST(HostileTest, TextLinesThroughTheProgramAreAllEchoed) {
  TempDir dir;
  std::string config =
      dir.write("voice.ini", "American\n" + dir.write("inventory.txt", kInventory) + "\n" +
                                 dir.write("dictionary.txt", kDictionary) + "\n" +
                                 dir.write("rules.txt", kRules) + "\nROBUSTVOICE\n");
  std::string text = "ma\0x\n\x80\xff\n\r\n\x01\x02\x03\x1b\x7f\n\n\\\n\\\\\\\nlast"s;
  auto result =
      run_process({program_path("voxfront"), config}, text, {"ROBUSTVOICE=cat > /dev/null"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "Wait while loading data\nReady:\n");
  std::size_t echoed = 0;
  for (std::size_t at = 0; (at = result.err.find("; Target ", at)) != std::string::npos; ++at)
    ++echoed;
  EXPECT_EQ(echoed, 8U) << result.err;
  EXPECT_NE(result.err.find("; Target ma\n_ 100\n"), std::string::npos);
  EXPECT_NE(result.err.find("; Target \r\n_ 100\n"), std::string::npos);
}

// Voices whose data files hold odd bytes: the voice is built and answers, or
// building it gives the reader's diagnostic.
TEST(HostileTest, DataFileBytes) {
  struct Case {
    const char* what;
    std::string inventory, dictionary, rules, line, phonemes, message;
  };
  const std::string crlf_inventory = "a 100 20 V\r\nd 60 10\r\nm 60 10\r\n";
  const Case cases[] = {
      {"carriage returns in the inventory", crlf_inventory, kDictionary, kRules, "ma dam",
       "m|a|d|a|m", ""},
      {"carriage returns in the dictionary", kInventory, "## words\r\nma m a1\r\nda d\r\n", kRules,
       "ma da", "m|a|d", ""},
      {"carriage returns in the rule file", kInventory, "",
       "## rules\r\nLR\r\n[2 _ a a\r\nd d ]\r\n", "mad", "a|d", ""},
      {"high bytes in every file", "\xe9 50 10 V\n\xff\xfe 60 10\n", "\xe9\xe9 \xff\xfe \xe9\n",
       "\n[1 _ \xe9 \xe9 \xc0 \xff\xfe ]\n", "\xe9\xe9 \xc0\xe9", "\xff\xfe|\xe9|\xff\xfe|\xe9",
       ""},
      {"NUL bytes in inventory and dictionary", "a\0 1 1 V\nm 60 10\na 100 20 V\n"s,
       "m\0a m\0a\nma m a\n"s, kRules, "ma", "m|a", ""},
      {"a dictionary value cut by a NUL", kInventory, "ma m\0a\n"s, kRules, "ma", "m", ""},
      {"NUL and control bytes as tree words", kInventory, "", "\n[1 _ \x01 a \0 d m \x7f ]\n"s,
       "\x01m", "a", "Unknown Phoneme\n"},
      {"a control byte in the header", kInventory, "", "\x01\n[1 _ ]\n", "", "",
       "Unknown Attribute \x01\n"},
      {"a NUL in the header", kInventory, "", "L\0R\n[1 _ ]\n"s, "", "", "Unknown Attribute \0\n"s},
      {"a high byte in the header", kInventory, "", "\xe9\n[1 _ ]\n", "", "",
       "Unknown Attribute \xe9\n"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Speak> voice;
    std::string got;
    auto fatal = capture_fatal([&] {
      voice = make_voice(c.inventory, c.dictionary, c.rules);
      got = transcribed(*voice, c.line);
    });
    EXPECT_EQ(fatal.message, c.message) << c.what;
    if (c.message.empty()) {
      EXPECT_EQ(got, c.phonemes) << c.what;
    }
    if (fatal.raised) {
      EXPECT_EQ(fatal.code, -1) << c.what;
    }
  }
}

// Files that stop in the middle of a line or of a tree, and empty files.
TEST(HostileTest, TruncatedAndEmptyFiles) {
  struct Case {
    const char* what;
    std::string inventory, dictionary, rules, line, phonemes, message;
  };
  const Case cases[] = {
      {"inventory ending in an entry", "a 100 20 V\nd 60 10\nm 60", kDictionary, kRules, "ma", "",
       "Unknown Phoneme\n"},
      {"inventory ending without a newline", "a 100 20 V\nm 60 10", kDictionary, kRules, "ma",
       "m|a", ""},
      // a key at the very end, without its space, is a word without phonemes
      {"dictionary ending in a key", kInventory, "ma m a1\nam", kRules, "ma am", "m|a", ""},
      {"dictionary ending after a key", kInventory, "am a", kRules, "am", "a", ""},
      {"rule file ending in a comment", kInventory, "", "## rules", "", "",
       "Decision tree: Ooops opening bracket\n"},
      {"rule file ending in the header", kInventory, "", "LR", "", "",
       "Decision tree: Ooops opening bracket\n"},
      {"rule file ending at the first bracket", kInventory, "", "\n[", "", "",
       "SwitchDecision: Ooops, didn't read a feature\n"},
      {"rule file ending after the feature", kInventory, "", "\n[1", "", "",
       "Decision tree: Ooops, unbalanced brackets in the decision tree\n"},
      {"rule file ending in a branch", kInventory, "", "\n[1 _ a [ 1 d m", "", "",
       "Decision tree: Ooops, unbalanced brackets in the decision tree\n"},
      {"rule file ending without a newline", kInventory, "", "\n[1 _ a a ]", "ma", "a", ""},
      {"empty inventory", "", kDictionary, kRules, "ma", "", "Unknown Phoneme\n"},
      {"empty inventory and empty text", "", kDictionary, kRules, "", "", ""},
      {"empty dictionary", kInventory, "", kRules, "ma", "m|a", ""},
      {"empty rule file", kInventory, kDictionary, "", "", "",
       "Decision tree: Ooops opening bracket\n"},
  };
  for (const Case& c : cases) {
    std::string got;
    auto fatal = capture_fatal([&] {
      auto voice = make_voice(c.inventory, c.dictionary, c.rules);
      got = transcribed(*voice, c.line);
    });
    EXPECT_EQ(fatal.message, c.message) << c.what;
    if (c.message.empty()) {
      EXPECT_EQ(got, c.phonemes) << c.what;
    }
    if (fatal.raised) {
      EXPECT_EQ(fatal.code, -1) << c.what;
    }
  }
}

// A device named as one data file of the small voice (an empty name keeps
// the voice's own file), and what loading and transcribing "ma" print.
struct DeviceCase {
  const char *inventory, *dictionary, *rules, *message;
};

class HostileFilesTest : public testing::Test {
 protected:
  // A configuration naming the given files; empty names take the good ones.
  std::string config(std::string inventory, std::string dictionary, std::string rules) {
    if (inventory.empty()) inventory = dir.write("inventory.txt", kInventory);
    if (dictionary.empty()) dictionary = dir.write("dictionary.txt", kDictionary);
    if (rules.empty()) rules = dir.write("rules.txt", kRules);
    return dir.write("voice.ini", "American\n" + inventory + "\n" + dictionary + "\n" + rules +
                                      "\nROBUSTVOICE\n");
  }

  template <std::size_t N>
  void expect_device_results(const DeviceCase (&cases)[N]) {
    for (const DeviceCase& c : cases) {
      std::string path = config(c.inventory, c.dictionary, c.rules);
      auto fatal = capture_fatal([&] {
        std::unique_ptr<Speak> voice(load_Speak(path.c_str()));
        EXPECT_EQ(transcribed(*voice, "ma"), "m|a");
      });
      EXPECT_EQ(fatal.message, c.message) << c.inventory << c.dictionary << c.rules;
    }
  }

  TempDir dir;
};

TEST_F(HostileFilesTest, DirectoryAsADataFileIsRefused) {
  for (int slot = 0; slot < 4; ++slot) {
    std::string files[3];
    std::string path;
    if (slot < 3) {
      files[slot] = dir.path();
      path = config(files[0], files[1], files[2]);
    } else {
      path = dir.path();
    }
    auto fatal = capture_fatal([&] { delete load_Speak(path.c_str()); });
    EXPECT_EQ(fatal.code, -1) << slot;
    EXPECT_EQ(fatal.message, "Speak initialization fails: " + dir.path() + "\n") << slot;
  }
}

TEST_F(HostileFilesTest, DevNullAsADataFile) {
  const DeviceCase cases[] = {
      {"/dev/null", "", "", "Unknown Phoneme\n"},  // an empty inventory
      {"", "/dev/null", "", ""},                   // an empty dictionary: ma by the rules
      {"", "", "/dev/null", "Decision tree: Ooops opening bracket\n"},
  };
  expect_device_results(cases);
  auto fatal = capture_fatal([] { delete load_Speak("/dev/null"); });
  EXPECT_EQ(fatal.message, "Speak initialization fails: \n");  // no inventory named
}

TEST_F(HostileFilesTest, DevZeroAsADataFile) {
  const DeviceCase cases[] = {
      {"/dev/zero", "", "", "Unknown Phoneme\n"},
      {"", "/dev/zero", "", ""},
      {"", "", "/dev/zero", "Decision tree: Ooops opening bracket\n"},
  };
  expect_device_results(cases);
}

// A stream of `head` and then `fill` bytes without end (cut at 1 GB so that a
// reader that takes it all still finishes), counting what was read.
class EndlessBuffer : public std::streambuf {
 public:
  EndlessBuffer(std::string head, char fill) : head_(std::move(head)), block_(1 << 16, fill) {
    setg(head_.data(), head_.data(), head_.data() + head_.size());
  }
  std::size_t taken() const { return taken_ + static_cast<std::size_t>(gptr() - eback()); }

 protected:
  int_type underflow() override {
    taken_ += static_cast<std::size_t>(egptr() - eback());
    if (taken_ >= (std::size_t{1} << 30)) return traits_type::eof();
    setg(block_.data(), block_.data(), block_.data() + block_.size());
    return traits_type::to_int_type(block_[0]);
  }

 private:
  std::string head_, block_;
  std::size_t taken_ = 0;
};

TEST(HostileTest, EndlessLineEndsTheInventoryAndTheDictionaryEarly) {
  for (char fill : {'\0', 'a', '\t'}) {
    EndlessBuffer bytes("m 60 10\n", fill);
    std::istream stream(&bytes);
    ZPhoneme inventory(stream);
    EXPECT_EQ(inventory.entries().size(), 1U);
    EXPECT_LT(bytes.taken(), 1U << 20) << int(fill);
  }
  struct Case {
    const char* head;
    char fill;
    std::size_t words;
  };
  const Case cases[] = {
      {"## words\nma m a1\nam ", '\0', 1},  // a value that never ends
      {"## words\nma m a1\nam ", 'a', 1},
      {"## words\nma m a1\nam ", '\t', 1},
      {"ma m a1\n", '\xff', 1},  // a key that never ends
      {"\r\r\t", '\xff', 0},     // after blanks, which the head skips
      {"## words\n#", '\0', 0},  // a comment line that never ends
  };
  for (const Case& c : cases) {
    EndlessBuffer bytes(c.head, c.fill);
    std::istream stream(&bytes);
    Dictionary dictionary(stream);
    EXPECT_EQ(dictionary.entries().size(), c.words) << c.head << int(c.fill);
    std::string value;
    EXPECT_EQ(dictionary.search("ma", value), c.words == 1 ? 1 : 0) << c.head;
    EXPECT_LT(bytes.taken(), 1U << 20) << c.head << int(c.fill);
  }
}

TEST_F(HostileFilesTest, ConfigurationBytes) {
  std::string inventory = dir.write("inventory.txt", kInventory);
  std::string dictionary = dir.write("dictionary.txt", kDictionary);
  std::string rules = dir.write("rules.txt", kRules);
  struct Case {
    std::string text, message, dba;
  };
  const Case cases[] = {
      {"American\n" + inventory + "\n" + dictionary + "\n" + rules + "\nVOICE", "", "VOICE"},
      {"American\n" + inventory + "\n" + dictionary + "\n" + rules + "\nV\0ICE\n"s, "", "V"},
      {"American\n" + inventory + "\r\n", "Speak initialization fails: " + inventory + "\r\n", ""},
      {"American\n" + inventory + "\0x\n"s + dictionary + "\n" + rules + "\n", "", ""},
      {"Americ\xe1n\n" + inventory + "\n" + dictionary + "\n" + rules + "\n",
       "Unknown language Americ\xe1n\n", ""},
      {"American\0\n"s + inventory + "\n" + dictionary + "\n" + rules + "\n", "", ""},
      {"", "Speak initialization fails: \n", ""},
  };
  for (const Case& c : cases) {
    std::string path = dir.write("voice.ini", c.text);
    auto fatal = capture_fatal([&] {
      std::unique_ptr<Speak> voice(load_Speak(path.c_str()));
      EXPECT_EQ(std::string(voice->get_dba()), c.dba);
    });
    EXPECT_EQ(fatal.message, c.message) << c.text;
  }
}

TEST_F(HostileFilesTest, PhonemeFiles) {
  struct Case {
    std::string text, names, message;
  };
  const Case cases[] = {
      {"", "", ""},
      {"a 50 (0,120\n", "", "Fatal error in line:a 50 (0,120\nAt the pitch pair: (0,120????\n"},
      {"a 50\r\nb 40 (0, 100)\r\n", "a|b", ""},
      {"a 50\nb", "a", "Error in b\n"},
      {"\xe9\xff 50 0 100\n\x01 20\n", "\xe9\xff|\x01", ""},
      {"a\0 50\nb 40\n"s, "a\0|b"s, ""},  // a NUL is one more byte of the symbol
  };
  for (const Case& c : cases) {
    std::string path = dir.write("input.pho", c.text);
    LPhonemePlus list;
    auto fatal = capture_fatal([&] { list.ReadPhofile(path.c_str()); });
    EXPECT_EQ(names(list), c.names) << c.text;
    EXPECT_EQ(fatal.message, c.message) << c.text;
    if (fatal.raised) {
      EXPECT_EQ(fatal.code, -10);
    }
  }
  for (const std::string& path : {dir.path(), std::string("/dev/null"), dir.file("missing")}) {
    LPhonemePlus list;
    auto fatal = capture_fatal([&] { list.ReadPhofile(path.c_str()); });
    EXPECT_FALSE(fatal.raised) << path;
    EXPECT_TRUE(list.empty()) << path;
  }
}

}  // namespace
