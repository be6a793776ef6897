// Draw calls split where the texture or the fill kind changes: a plain quad
// merged into a radial call would be cut by the sector test, and a radial one
// merged into a plain call would show whole.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UiBatch.h"

namespace {

using namespace engine;

struct Step {
  unsigned texture;
  bool radial;
};

TEST(UiBatchCalls, SplitByTextureAndFillKind) {
  struct Row {
    std::vector<Step> steps;
    std::vector<UiDrawCall> expected;
    const char* what;
  } rows[] = {
      {{{1, false}, {1, false}}, {{1, 0, 12, false}}, "same texture, plain: one call"},
      {{{1, false}, {1, true}, {1, false}}, {{1, 0, 6, false}, {1, 6, 6, true}, {1, 12, 6, false}},
       "radial in between splits the texture's run"},
      {{{1, true}, {1, true}}, {{1, 0, 12, true}}, "two radial fills share a call"},
      {{{1, false}, {2, false}}, {{1, 0, 6, false}, {2, 6, 6, false}}, "texture change"},
  };
  const Rect rect{0, 0, 10, 10};
  const Color white{1, 1, 1, 1};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    UiBatch batch;
    for (const Step& s : r.steps) {
      batch.setTexture(s.texture);
      if (s.radial) batch.radialQuad(glm::mat3(1.0f), rect, {}, white, 0.5f);
      else batch.quad(glm::mat3(1.0f), rect, {}, white);
    }
    ASSERT_EQ(batch.calls().size(), r.expected.size());
    for (size_t i = 0; i < r.expected.size(); ++i) {
      const UiDrawCall& got = batch.calls()[i];
      EXPECT_EQ(got.texture, r.expected[i].texture) << "call " << i;
      EXPECT_EQ(got.first, r.expected[i].first) << "call " << i;
      EXPECT_EQ(got.count, r.expected[i].count) << "call " << i;
      EXPECT_EQ(got.radial, r.expected[i].radial) << "call " << i;
    }
  }
}

}  // namespace
