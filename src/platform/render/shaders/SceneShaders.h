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
//
// Software renderers spend most of a frame in the per-pixel code, so only
// glossy surfaces are lit per pixel (their mirrored sky is what makes paint
// read as paint). Matte ones are lit per vertex: see kMatteVertex.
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
layout(location = 9) in vec4 iFlags;     // receives shadows, uv offset, flat shadow's floor
vec3 toWorld(vec3 p) { vec4 h = vec4(p, 1.0); return vec3(dot(iRow0, h), dot(iRow1, h), dot(iRow2, h)); }
// Normals go through the cofactor of the linear part: right under any scale.
vec3 toWorldNormal(vec3 n) {
  vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
  vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
  vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
  mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  return normalize(cofactor * n * sign(dot(c0, cross(c1, c2))));
}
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
  // Below the horizon the glow fades out with the gradient: far down the sky
  // is the ground colour alone, which the camera clears to.
  return sky + uSunGlow * glowOf(max(dot(dir, uSunDirection), 0.0)) * clamp(1.0 + up * 6.0, 0.0, 1.0);
}
)";

// Fog is smooth over distance, so it is worked out per vertex (big ground
// planes are subdivided for it) instead of for every pixel. Needs kSkyFunction.
inline constexpr const char* kFogFunction = R"(
uniform vec3 uCameraPosition;
uniform vec3 uFog;  // start, density, 1 = fog on
vec4 fogAt(vec3 world) {
  vec3 toCamera = uCameraPosition - world;
  float d = max(length(toCamera) - uFog.x, 0.0) * uFog.y;
  float d2 = d * d;
  // The horizon in this direction, with the sun's glow where it sets.
  vec2 across = -toCamera.xz * inversesqrt(max(dot(toCamera.xz, toCamera.xz), 1e-6));
  float toSun = max(dot(across, uSunDirection.xz) * inversesqrt(max(dot(uSunDirection.xz, uSunDirection.xz), 1e-6)), 0.0);
  return vec4(uSkyHorizon + uSunGlow * glowOf(toSun), d2 / (1.0 + d2));
}
)";

// Where a surface point falls in the sun's shadow map. Needs kSkyFunction.
inline constexpr const char* kShadowCoordFunction = R"(
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
// Shadows fade out over the last stretch of the shadow distance, measured as
// depth along the view: the map covers the view that deep, so no pixel needs a
// test for leaving it, and the fade is affine in position, so it blends
// exactly between vertices (clamped to 0..1 per pixel).
uniform vec4 uShadowFadePlane;
// Shadow-map position, and in w the shadow fade. Offsetting along the normal
// (more at grazing sun) keeps surfaces from shadowing themselves.
vec4 shadowCoordAt(vec3 world, vec3 n) {
  float grazing = 1.0 - abs(dot(n, uSunDirection));
  vec4 c = uShadowMatrix * vec4(world + n * uShadowNormalOffset * (0.3 + grazing), 1.0);
  return vec4(c.xyz / c.w, dot(uShadowFadePlane, vec4(world, 1.0)));
}
)";

// Linear light to display range: a rational filmic curve (no transcendentals).
inline constexpr const char* kToneFunction = R"(
uniform float uExposure;
// The curve at x (exposure applied) and its slope there; flat where it clamps at white.
vec3 toneCurve(vec3 x, out vec3 slope) {
  vec3 n = x * (2.51 * x + 0.03), d = x * (2.43 * x + 0.59) + 0.14;
  vec3 r = 1.0 / d;
  vec3 t = n * r;
  slope = ((5.02 * x + 0.03) - t * (4.86 * x + 0.59)) * r * step(t, vec3(1.0));
  return min(t, 1.0);
}
vec3 tonemap(vec3 x) {
  vec3 unused;
  return toneCurve(x * uExposure, unused);
}
)";

inline constexpr const char* kLitVertex = R"(
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec4 vSurface;
out vec4 vShadowCoord;  // shadow-map position, shadow fade
#ifdef FOGGED
out vec4 vFog;  // colour, amount
#endif
void main() {
  vec3 world = toWorld(aPosition);
#ifdef FOGGED
  vFog = fogAt(world);
#endif
  vec3 n = toWorldNormal(aNormal);
  vWorldPosition = world;
  vNormal = n;
  vUv = aUv * iSurface.zw + iFlags.yz;
  vColor = iColor;
  vEmission = iEmission.rgb;
  vSurface = vec4(iSurface.xy, iFlags.x, exp2(2.0 + 10.0 * iSurface.x));  // w: highlight power
  vShadowCoord = shadowCoordAt(world, n);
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
uniform vec3 uCameraPosition;
uniform vec3 uSunColor;      // linear, times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;

#ifdef SHADOWED
float sunVisibility() {
  if (vSurface.z < 0.5) return 1.0;
  // One bilinear comparison (four texel reads) for hard and soft alike: a
  // second offset tap for soft edges cost a tenth of the frame on software
  // renderers for a softening a player hardly sees at this map's texel size.
  // No test for leaving the map: see uShadowFadePlane.
  float lit = texture(uShadowMap, vShadowCoord.xyz);
  return mix(1.0 - uShadowParams.y * (1.0 - lit), 1.0, clamp(vShadowCoord.w, 0.0, 1.0));
}
#else
float sunVisibility() { return 1.0; }
#endif

void main() {
#ifdef TEXTURED
  vec4 tex = texture(uTexture, vUv);
#else
  const vec4 tex = vec4(1.0);
#endif
  vec3 albedo = vColor.rgb * tex.rgb * tex.rgb;  // display to linear, gamma 2
  vec3 toCamera = uCameraPosition - vWorldPosition;
  vec3 v = toCamera * inversesqrt(max(dot(toCamera, toCamera), 1e-8));
  vec3 n = normalize(vNormal);
  if (dot(n, v) < -0.2) n = -n;  // planes seen from below
  vec3 l = uSunDirection;
  float smoothness = vSurface.x, metallic = vSurface.y;

  // Software renderers run both sides of every branch, so what a surface
  // does not need (shadows, fog) is compiled out: the drawer picks the
  // variant per batch (SHADOWED, FOGGED).
  float ndl = max(dot(n, l), 0.0);
  float sun = ndl > 0.0 ? ndl * sunVisibility() : 0.0;
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 color = albedo * (1.0 - metallic) * (ambient + uSunColor * sun) + vEmission;

  // Matte items batched with glossy ones.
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

  color = tonemap(color);
#ifdef FOGGED
  color = mix(color, vFog.rgb, vFog.a);
#endif
  fragColor = vec4(sqrt(color), vColor.a * tex.a);
}
)";

// Matte surfaces lit per vertex. Under a directional sun a flat face lights
// the same at every point, and curved props are tessellated, so only the
// picture and the shadow-map comparison are left per pixel.
//
// What reaches the screen is a smooth function of the picture's display value
// (decode, light, tone map, fog, encode), so each vertex hands the pixels its
// tangent line around the picture's average: display = texel * scale + bias.
// Pictures are detail around their average (the item colour is divided by it),
// so this stays within a level or two of lighting each pixel. With shadows a
// vertex gives two lines, in full shadow and in sun, and the pixel mixes them
// by the comparison.
inline constexpr const char* kMatteVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uSunColor;  // linear, times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform sampler2D uTexture;
out vec2 vUv;
out float vAlpha;
out vec3 vLitScale;
out vec3 vLitBias;
#ifdef SHADOWED
uniform vec4 uShadowParams;  // texel size, strength
out vec4 vShadowCoord;  // shadow-map position, shadow fade
out vec3 vShadedScale;
out vec3 vShadedBias;
#endif

// The tangent of texel -> display colour at the picture's average `mean`,
// for a surface of `albedo` under `light`, glowing `emission`, fogged by `fog`.
void tangentAt(vec3 mean, vec3 albedo, vec3 light, vec3 emission, vec4 fog, out vec3 scale, out vec3 bias) {
  vec3 perTexel = albedo * light * uExposure;  // d(exposed linear colour) / d(texel squared)
  vec3 curveSlope;
  vec3 curve = toneCurve(perTexel * mean * mean + emission * uExposure, curveSlope);
  vec3 shown = max(mix(curve, fog.rgb, fog.a), vec3(1e-8));
  vec3 encodedInverse = inversesqrt(shown);
  // Chain rule through the decode (texel squared), the curve, the fog and the encode (sqrt).
  scale = curveSlope * (1.0 - fog.a) * perTexel * mean * encodedInverse;
  bias = shown * encodedInverse - scale * mean;
}

void main() {
  vec3 world = toWorld(aPosition);
  vec3 n = toWorldNormal(aNormal);
  vec3 toCamera = uCameraPosition - world;
  float distanceToCamera = length(toCamera);
#ifdef SHADOWED
  vShadowCoord = shadowCoordAt(world, n);
#endif
  if (dot(n, toCamera) < -0.2 * distanceToCamera) n = -n;  // planes seen from below

  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 sun = uSunColor * max(dot(n, uSunDirection), 0.0);
  vec3 albedo = iColor.rgb * (1.0 - iSurface.y);
  // The smallest mip level is the picture's average.
#ifdef TEXTURED
  vec3 mean = textureLod(uTexture, vec2(0.5), 16.0).rgb;
#else
  const vec3 mean = vec3(1.0);
#endif
#ifdef FOGGED
  vec4 fog = fogAt(world);
#else
  vec4 fog = vec4(0.0);
#endif
  tangentAt(mean, albedo, ambient + sun, iEmission.rgb, fog, vLitScale, vLitBias);
#ifdef SHADOWED
  // In full shadow: none for items that do not receive shadows.
  float shade = iFlags.x * uShadowParams.y;
  tangentAt(mean, albedo, ambient + sun * (1.0 - shade), iEmission.rgb, fog, vShadedScale, vShadedBias);
#endif
  vUv = aUv * iSurface.zw + iFlags.yz;
  vAlpha = iColor.a;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kMatteFragment = R"(
in vec2 vUv;
in float vAlpha;
in vec3 vLitScale;
in vec3 vLitBias;
#ifdef SHADOWED
in vec4 vShadowCoord;
in vec3 vShadedScale;
in vec3 vShadedBias;
uniform sampler2DShadow uShadowMap;
#endif
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 tex = texture(uTexture, vUv);
#else
  const vec4 tex = vec4(1.0);  // most props are plain paint: no picture to sample
#endif
#ifdef SHADOWED
  // No test for leaving the map: see uShadowFadePlane.
  float lit = mix(texture(uShadowMap, vShadowCoord.xyz), 1.0, clamp(vShadowCoord.w, 0.0, 1.0));
  vec3 c = tex.rgb * mix(vShadedScale, vLitScale, lit) + mix(vShadedBias, vLitBias, lit);
#else
  vec3 c = tex.rgb * vLitScale + vLitBias;
#endif
  fragColor = vec4(c, vAlpha * tex.a);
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

// A moving caster's shadow: the caster flattened along the sun onto its
// floor (iFlags.w, its height), multiplying what is drawn there by the
// shade for that floor (iEmission.rgb in this pass). The stencil lets each
// pixel be darkened once, and where the still casters' map already shades
// the floor it adds nothing. Needs kSkyFunction and kShadowCoordFunction. It lies a little
// above the floor so that the floor does not hide it: a depth offset by
// slope would pull it over the caster's own lower edge where the floor is
// seen at a grazing angle. It fades out over the last stretch of the shadow
// distance as the lit shaders' shadows do.
inline constexpr const char* kFlatShadowVertex = R"(
uniform mat4 uViewProjection;
out vec4 vShadowCoord;  // in the still casters' map, and the fade
out vec3 vShade;
void main() {
  vec3 world = toWorld(aPosition);
  float floorHeight = iFlags.w;
  vec3 onFloor = world - uSunDirection * (max(world.y - floorHeight, 0.0) / uSunDirection.y);
  vShadowCoord = shadowCoordAt(vec3(onFloor.x, floorHeight, onFloor.z), vec3(0.0, 1.0, 0.0));
  vShade = iEmission.rgb;
  onFloor.y = floorHeight + 0.015;
  gl_Position = uViewProjection * vec4(onFloor, 1.0);
}
)";

inline constexpr const char* kFlatShadowFragment = R"(
in vec4 vShadowCoord;
in vec3 vShade;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
  float sunlit = texture(uShadowMap, vShadowCoord.xyz) * (1.0 - clamp(vShadowCoord.w, 0.0, 1.0));
  fragColor = vec4(mix(vec3(1.0), vShade, sunlit), 1.0);
}
)";

// The sky is smooth away from the sun, so it is worked out at the corners of a
// coarse grid over the screen and blended between them: columns evenly spaced,
// rows where SkyGrid puts them. The sun's glow and disc are too sharp for
// that and are drawn per pixel over it (kSunVertex). Drawn first, down to
// where the sky is ground colour alone (the clear below): that costs software
// renderers less than testing depth after the surfaces. The grid comes from
// the vertex index alone, two triangles a cell; the drawer prepends kColumns
// and kMaxLines.
inline constexpr int kSkyGridColumns = 8;
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform float uRowLines[kMaxLines];  // normalized-device y, ascending
out vec3 vColor;
void main() {
  int cell = gl_VertexID / 6, corner = gl_VertexID - cell * 6;
  // Corners (0,0) (1,0) (0,1) and (0,1) (1,0) (1,1).
  int cx = (corner == 1 || corner == 4 || corner == 5) ? 1 : 0;
  int cy = (corner == 2 || corner == 3 || corner == 5) ? 1 : 0;
  int row = cell / kColumns;
  vec2 p = vec2(float(cell - row * kColumns + cx) / float(kColumns) * 2.0 - 1.0, uRowLines[row + cy]);
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vColor = sqrt(skyColor(normalize(far.xyz / far.w - uCameraPosition)));
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// A square around the sun, its corners directions (points at infinity, on the
// far plane), shaded with the whole sky per pixel. It reaches 22 degrees out,
// where the sharp part of the glow has fallen to a hundredth.
inline constexpr const char* kSunVertex = R"(
uniform mat4 uViewProjection;
out vec3 vDirection;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 side = normalize(cross(uSunDirection, abs(uSunDirection.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
  vec3 up = cross(side, uSunDirection);
  vDirection = uSunDirection + (side * corner.x + up * corner.y) * 0.4;
  gl_Position = (uViewProjection * vec4(vDirection, 0.0)).xyww;
}
)";

inline constexpr const char* kSunFragment = R"(
in vec3 vDirection;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vDirection);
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
