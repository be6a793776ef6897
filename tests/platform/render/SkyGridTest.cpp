// The sky is shaded at the corners of a grid and blended between them, so the
// rows must cover the screen down to where all is ground colour, lie on the
// horizon (where the gradient bends) and be close together just above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/SkyGrid.h"

namespace {

using namespace engine;

struct View {
  glm::mat4 view, viewProjection;
};

View camera(float pitchDegrees, float yawDegrees, float fovDegrees = 58) {
  glm::mat4 rotation = glm::rotate(glm::mat4(1), glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
                       glm::rotate(glm::mat4(1), glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
  glm::mat4 toWorld = glm::translate(glm::mat4(1), glm::vec3(3, 2, -7)) * rotation;
  glm::mat4 view = glm::inverse(toWorld);
  return {view, glm::perspective(glm::radians(fovDegrees), 16.0f / 9.0f, 0.3f, 600.0f) * view};
}

// Where the level horizon crosses the middle of the screen, if it is on screen.
std::optional<float> horizonY(const View& v) {
  glm::vec3 ahead = glm::normalize(glm::vec3(-v.view[0][2], 0, -v.view[2][2]));
  glm::vec4 clip = v.viewProjection * glm::vec4(ahead, 0);
  float y = clip.y / clip.w;
  if (clip.w <= 0 || y <= -1 || y >= 1) return std::nullopt;
  return y;
}

TEST(SkyGrid, RowsCoverTheScreenAndLieOnTheHorizon) {
  struct Row {
    float pitch, yaw, fov;
    const char* what;
  } rows[] = {
      {-12, 0, 58, "the chase camera"},     {0, 130, 58, "level, turned"},  {25, -40, 58, "looking up"},
      {-60, 10, 58, "horizon above the view"}, {-89.9f, 0, 58, "straight down"}, {5, 0, 120, "a very wide view"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    View v = camera(r.pitch, r.yaw, r.fov);
    std::vector<float> lines = skyGridRows(v.view, v.viewProjection, 0.25f);
    if (r.pitch < -45) {
      EXPECT_TRUE(lines.empty()) << "all ground colour, from " << (lines.empty() ? 0 : lines.front());
      continue;
    }
    ASSERT_GE(lines.size(), 2u);
    EXPECT_LE(lines.size(), size_t(kSkyGridMaxLines));
    EXPECT_EQ(lines.back(), 1.0f);
    for (size_t i = 1; i < lines.size(); ++i) {
      EXPECT_GT(lines[i], lines[i - 1]);
      EXPECT_LE(lines[i] - lines[i - 1], 0.25f + 1e-5f);
    }
    if (auto h = horizonY(v)) {
      float nearest = *std::min_element(lines.begin(), lines.end(),
                                        [&](float a, float b) { return std::abs(a - *h) < std::abs(b - *h); });
      EXPECT_NEAR(nearest, *h, 1e-4f);
    }
  }
}

TEST(SkyGrid, RowsAreClosestJustAboveTheHorizon) {
  View v = camera(20, 0);  // the horizon low on the screen, sky far overhead
  std::vector<float> lines = skyGridRows(v.view, v.viewProjection, 0.25f);
  auto horizon = horizonY(v);
  ASSERT_TRUE(horizon);
  auto h = std::find_if(lines.begin(), lines.end(), [&](float y) { return std::abs(y - *horizon) < 1e-4f; });
  ASSERT_NE(h, lines.end());
  ASSERT_GE(lines.end() - h, 3);
  float justAbove = h[1] - h[0], widestAbove = 0;
  for (auto i = h; i + 1 != lines.end(); ++i) widestAbove = std::max(widestAbove, i[1] - i[0]);
  EXPECT_LT(justAbove * 3, widestAbove);
}

// Elevation of a pixel's view ray, in degrees.
float elevationAt(const View& v, float x, float y) {
  glm::mat4 inverse = glm::inverse(v.viewProjection);
  glm::vec4 a = inverse * glm::vec4(x, y, -1, 1), b = inverse * glm::vec4(x, y, 1, 1);
  return glm::degrees(std::asin(glm::normalize(glm::vec3(b) / b.w - glm::vec3(a) / a.w).y));
}

// Below the grid the camera's clear shows: every pixel there must look far
// enough down for the flat ground colour, and the grid must not stop
// needlessly high.
TEST(SkyGrid, StopsWhereTheSkyIsGroundColourAlone) {
  struct Row {
    float pitch, yaw, fov;
    const char* what;
  } rows[] = {
      {-12, 0, 58, "the chase camera"},
      {-30, 60, 58, "looking down, turned"},
      {-20, 0, 120, "a very wide view, whose corners look higher"},
      {5, 0, 58, "level"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    View v = camera(r.pitch, r.yaw, r.fov);
    std::vector<float> lines = skyGridRows(v.view, v.viewProjection, 0.25f);
    ASSERT_GE(lines.size(), 2u);
    const float bottom = lines.front();
    float highestJustAbove = -90;
    for (float x = -1; x <= 1.001f; x += 0.0625f) {
      for (float y = -1; y < bottom; y += 0.05f) EXPECT_LE(elevationAt(v, x, y), kSkyGroundElevation + 0.01f) << x << ", " << y;
      highestJustAbove = std::max(highestJustAbove, elevationAt(v, x, bottom + 0.02f));
    }
    if (bottom > -1) {
      EXPECT_GT(highestJustAbove, kSkyGroundElevation) << "the grid could reach lower than " << bottom;
    }
  }
}

}  // namespace
