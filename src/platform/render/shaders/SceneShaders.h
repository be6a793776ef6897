#pragma once
// GLSL bodies of the scene passes (lit surfaces, shadow depth, sky,
// particles). Written for GLSL 330 core and 300 es alike; the version line is
// prepended when they are built.
//
// Colour pipeline: authored colours and pictures are display (sRGB) values and
// are decoded to linear light (gamma 2: squares and square roots are cheap on
// software renderers and near enough to sRGB); surfaces are lit in linear light, tone mapped,
// fogged towards the sky and encoded back for the 8-bit framebuffer. The sky
// itself is shown as authored. Particles blend over the encoded picture.
namespace engine::shaders {

// Per-instance attributes shared by the lit and shadow passes (locations 3..9).
inline constexpr const char* kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iRow0;  // object to world, rows of the affine part
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;     // linear rgb, alpha
layout(location = 7) in vec4 iEmission;  // linear rgb
layout(location = 8) in vec4 iSurface;   // smoothness, metallic, uv tiling x, y
layout(location = 9) in vec4 iFlags;     // receives shadows
vec3 toWorld(vec3 p) { vec4 h = vec4(p, 1.0); return vec3(dot(iRow0, h), dot(iRow1, h), dot(iRow2, h)); }
)";

// The sky gradient with the sun's glow; also the colour distant things fog to.
inline constexpr const char* kSkyFunction = R"(
uniform vec3 uSkyHorizon;
uniform vec3 uSkyZenith;
uniform vec3 uSkyGround;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunGlow;
// Powers by repeated squaring: the software renderer pays dearly for pow().
float glowOf(float toSun) {
  float p2 = toSun * toSun, p4 = p2 * p2, p8 = p4 * p4, p16 = p8 * p8, p64 = p16 * p16 * p16 * p16;
  return 0.22 * p4 * p2 + 0.35 * p64;
}
vec3 skyColor(vec3 dir) {
  float up = dir.y;
  float rise = 7.0 * max(up, 0.0);
  vec3 sky = up >= 0.0 ? mix(uSkyHorizon, uSkyZenith, rise / (1.0 + rise))
                       : mix(uSkyHorizon, uSkyGround, clamp(-up * 6.0, 0.0, 1.0));
  return sky + uSunGlow * glowOf(max(dot(dir, uSunDirection), 0.0));
}
)";

inline constexpr const char* kLitVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec3 uSunDirectionVs;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec4 vSurface;
out vec4 vShadowCoord;
#ifdef FOGGED
uniform vec3 uCameraPosition;
uniform vec3 uFog;  // start, density, 1 = fog on
out vec4 vFog;      // colour, amount
// Fog is smooth over distance, so it is worked out per vertex (big ground
// planes are subdivided for it) instead of for every pixel.
vec4 fogAt(vec3 world) {
  vec3 toCamera = uCameraPosition - world;
  float d = max(length(toCamera) - uFog.x, 0.0) * uFog.y;
  float d2 = d * d;
  // The horizon in this direction, with the sun's glow where it sets.
  vec2 across = -toCamera.xz * inversesqrt(max(dot(toCamera.xz, toCamera.xz), 1e-6));
  float toSun = max(dot(across, uSunDirection.xz) * inversesqrt(max(dot(uSunDirection.xz, uSunDirection.xz), 1e-6)), 0.0);
  return vec4(uSkyHorizon + uSunGlow * glowOf(toSun), d2 / (1.0 + d2));
}
#endif
void main() {
  vec3 world = toWorld(aPosition);
#ifdef FOGGED
  vFog = fogAt(world);
#endif
  // Normals go through the cofactor of the linear part: right under any scale.
  vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
  vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
  vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
  mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  float handedness = sign(dot(c0, cross(c1, c2)));
  vec3 n = normalize(cofactor * aNormal * handedness);
  vWorldPosition = world;
  vNormal = n;
  vUv = aUv * iSurface.zw;
  vColor = iColor;
  vEmission = iEmission.rgb;
  vSurface = vec4(iSurface.xy, iFlags.x, exp2(2.0 + 10.0 * iSurface.x));  // w: highlight power
  // Offsetting along the normal (more at grazing sun) keeps surfaces from shadowing themselves.
  float grazing = 1.0 - abs(dot(n, uSunDirectionVs));
  vShadowCoord = uShadowMatrix * vec4(world + n * uShadowNormalOffset * (0.3 + grazing), 1.0);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec4 vSurface;
in vec4 vShadowCoord;
#ifdef FOGGED
in vec4 vFog;
#endif
out vec4 fragColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadowParams;  // texel size, strength; z, w unused (one tap serves hard and soft)
uniform vec2 uShadowFade;    // distance where shadows start fading, 1 / fade length
uniform vec3 uCameraPosition;
uniform vec3 uSunColor;      // linear, times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFog;           // start, density, 1 = fog on
uniform float uExposure;

#ifdef SHADOWED
float sunVisibility(float distanceToCamera) {
  if (vSurface.z < 0.5) return 1.0;
  vec3 c = vShadowCoord.xyz / vShadowCoord.w;
  if (c.x <= 0.0 || c.y <= 0.0 || c.x >= 1.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  // One bilinear comparison (four texel reads) for hard and soft alike: a
  // second offset tap for soft edges cost a tenth of the frame on software
  // renderers for a softening a player hardly sees at this map's texel size.
  float lit = texture(uShadowMap, c);
  float fade = clamp((distanceToCamera - uShadowFade.x) * uShadowFade.y, 0.0, 1.0);
  return mix(1.0 - uShadowParams.y * (1.0 - lit), 1.0, fade);
}
#else
float sunVisibility(float distanceToCamera) { return 1.0; }
#endif

vec3 tonemap(vec3 x) {
  x *= uExposure;
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
  vec4 tex = texture(uTexture, vUv);
  vec3 albedo = vColor.rgb * tex.rgb * tex.rgb;  // display to linear, gamma 2
  vec3 toCamera = uCameraPosition - vWorldPosition;
  float distanceToCamera = length(toCamera);
  vec3 v = toCamera / max(distanceToCamera, 1e-4);
  vec3 n = normalize(vNormal);
  if (dot(n, v) < -0.2) n = -n;  // planes seen from below
  vec3 l = uSunDirection;
  float smoothness = vSurface.x, metallic = vSurface.y;

  // Software renderers run both sides of every branch, so what a surface
  // does not need (highlights, shadows, fog) is compiled out: the drawer picks
  // the variant per batch (GLOSSY, SHADOWED, FOGGED).
  float ndl = max(dot(n, l), 0.0);
  float sun = ndl > 0.0 ? ndl * sunVisibility(distanceToCamera) : 0.0;
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 color = albedo * (1.0 - metallic) * (ambient + uSunColor * sun) + vEmission;

#ifdef GLOSSY
  if (smoothness > 0.2 || metallic > 0.0) {
    float ndv = max(dot(n, v), 0.0);
    vec3 f0 = mix(vec3(0.04), albedo, metallic);
    float m = 1.0 - ndv, m2 = m * m;
    vec3 fresnel = f0 + (1.0 - f0) * (m2 * m2 * m) * (0.25 + 0.75 * smoothness);
    float power = vSurface.w;
    vec3 h = normalize(l + v);
    // Schlick's rational stand-in for pow(x, power): no transcendentals.
    float x = max(dot(n, h), 0.0);
    float highlight = x / (power - power * x + x) * (power + 8.0) * 0.04;
    // Glossy surfaces mirror the sky: what makes car paint read as paint.
    vec3 r = reflect(-v, n);
    color += skyColor(r) * fresnel * smoothness * (0.35 + 0.65 * metallic) + uSunColor * fresnel * highlight * sun;
  }
#endif

  color = tonemap(color);
#ifdef FOGGED
  color = mix(color, vFog.rgb, vFog.a);
#endif
  fragColor = vec4(sqrt(color), vColor.a * tex.a);
}
)";

inline constexpr const char* kShadowVertex = R"(
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * vec4(toWorld(aPosition), 1.0); }
)";

inline constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vFarPoint;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vFarPoint = far.xyz / far.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
uniform vec3 uCameraPosition;
in vec3 vFarPoint;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFarPoint - uCameraPosition);
  float toSun = max(dot(dir, uSunDirection), 0.0);
  vec3 c = skyColor(dir) + uSunGlow * 3.0 * smoothstep(0.9993, 0.9997, toSun);
  fragColor = vec4(sqrt(c), 1.0);
}
)";

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 iCentreSize;  // world position, size
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 world = iCentreSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * (0.5 * iCentreSize.w);
  vCorner = corner;
  vColor = iColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uUseTexture;
uniform float uAdditive;
void main() {
  float disc = 1.0 - smoothstep(0.35, 1.0, length(vCorner));
  vec4 tex = texture(uTexture, vCorner * 0.5 + 0.5);
  vec4 c = vColor * mix(vec4(1.0, 1.0, 1.0, disc), tex, uUseTexture);
  // Additive particles are premultiplied so one blend function serves both.
  fragColor = uAdditive > 0.5 ? vec4(c.rgb * c.a, 0.0) : vec4(c.rgb * c.a, c.a);
}
)";

}  // namespace engine::shaders
