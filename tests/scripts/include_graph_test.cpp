// scripts/include-graph.sh: the repository's own layers, and a tree with one
// faulty edge of each kind (tests/data/layers).
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

using test_support::data_path;
using test_support::run_process;
using test_support::source_path;

bool has_line(const std::string& out, const std::string& line) {
  return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

TEST(IncludeGraphTest, TheRepositoryHasNoUpwardEdge) {
  auto result = run_process({source_path("scripts/include-graph.sh")}, "");
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_TRUE(has_line(result.out, "include graph: no folder includes one above it")) << result.out;
  // The graph itself: the voice uses the text layer; base uses nothing.
  EXPECT_NE(result.out.find("\nvoice -> text ("), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("base -> "), std::string::npos) << result.out;
}

TEST(IncludeGraphTest, EveryKindOfFaultyEdgeIsNamed) {
  auto result = run_process({source_path("scripts/include-graph.sh"), data_path("layers")}, "");
  EXPECT_EQ(result.status, 1);
  const char* expected[] = {
      "text -> driver (1 includes)  UPWARD: src/text/t.h includes driver/d.h",
      ("normalise -> text (1 includes)  NOT ALLOWED: normalise may use base and voice/text_stage.h only: "
       "src/normalise/n.h includes text/t.h"),
      "phonemes -> inventory (1 includes)  BOTH WAYS: src/phonemes/p.h includes inventory/i.h",
      "inventory -> phonemes (1 includes)  BOTH WAYS: src/inventory/i.h includes phonemes/p.h",
      "text -> base (1 includes)",
      "normalise -> base (1 includes)",
      "driver -> text (1 includes)",
  };
  for (const char* line : expected)
    EXPECT_TRUE(has_line(result.out, line)) << line << "\n" << result.out;
  EXPECT_EQ(result.err, "include graph: faulty edges above\n");
}

}  // namespace
