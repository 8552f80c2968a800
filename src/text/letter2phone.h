// Letter-to-phone rule sets: a decision tree run once per letter of a word.
#pragma once

#include <istream>
#include <memory>
#include <string>

#include "phonemes/phoneme.h"
#include "text/decision.h"
#include "text/feature.h"

// The tree sees, for letter i of the word, a vector of feature_count features
// (numbered from 1 as a tree counts them):
//   1 .. S            the caller's tags
//   S+1 .. S+L        letters i-L .. i-1, the farthest first ("-" before the word)
//   S+L+1             letter i
//   S+L+2 .. S+L+R+1  letters i+1 .. i+R, the nearest first ("-" past the word)
//   S+L+R+2 ..        the F latest answers other than "_", the latest first
//                     ("-" while there are fewer)
// with S = tag_count, L = left_width, R = right_width, F = feedback_width.
class Letter2Phone {
 public:
  // Reads the tree from `in` and makes the feature vector. Raises -1 on a
  // faulty tree, including one that tests a feature outside 1..feature_count.
  Letter2Phone(std::istream& in, int tag_count, int left_width, int right_width,
               int feedback_width);
  virtual ~Letter2Phone();
  Letter2Phone(const Letter2Phone&) = delete;
  Letter2Phone& operator=(const Letter2Phone&) = delete;

  // Appends the phonemes of `word` to `out`; `tags` points to the word's one
  // tag. Same as the four-argument form with one tag supplied.
  virtual void transcribe(LPhonemePlus& out, const std::string& word,
                          const std::string* tags) const = 0;
  // Same, with `supplied` tags at `tags` (which may be null when none is):
  // tag features beyond those supplied are empty strings.
  virtual void transcribe(LPhonemePlus& out, const std::string& word, const std::string* tags,
                          int supplied) const = 0;

  // True for a rule set that walks the word from its last letter (feedback from
  // the right), false for one that walks from the first.
  bool right_to_left() const;
  const Decision& get_tree() const { return *tree; }

  const int tag_count;
  const int left_width;
  const int right_width;
  const int feedback_width;
  const int feature_count;  // tag_count + left_width + right_width + 1 + feedback_width

 protected:
  // The work of both directions; `supplied` tags are read from `tags`.
  void transcribe_word(LPhonemePlus& out, const std::string& word, const std::string* tags,
                       int supplied, bool from_the_right) const;

 private:
  std::unique_ptr<Decision> tree;
};

// Transcribes from the first letter to the last.
class Letter2PhoneLR : public Letter2Phone {
 public:
  Letter2PhoneLR(std::istream& in, int tag_count_, int left_width_, int right_width_,
                 int feedback_width_)
      : Letter2Phone(in, tag_count_, left_width_, right_width_, feedback_width_) {}
  void transcribe(LPhonemePlus& out, const std::string& word,
                  const std::string* tags) const override;
  void transcribe(LPhonemePlus& out, const std::string& word, const std::string* tags,
                  int supplied) const override;
};

// Transcribes from the last letter to the first.
class Letter2PhoneRL : public Letter2Phone {
 public:
  Letter2PhoneRL(std::istream& in, int tag_count_, int left_width_, int right_width_,
                 int feedback_width_)
      : Letter2Phone(in, tag_count_, left_width_, right_width_, feedback_width_) {}
  void transcribe(LPhonemePlus& out, const std::string& word,
                  const std::string* tags) const override;
  void transcribe(LPhonemePlus& out, const std::string& word, const std::string* tags,
                  int supplied) const override;
};

// Reads a rule file (comment lines, header line, decision tree) and returns a
// new left-to-right or right-to-left rule set. Raises -1 on a faulty file.
Letter2Phone* load_Letter2Phone(std::istream& in);
