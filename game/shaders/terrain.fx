// Terrain: one 15 x 15 grid displaced per segment. Vertex y holds the vertex number, which indexes
// fxHeight (height, u, v, 1); x and z are grid steps scaled by squareSpace. Four ground textures
// blend by slope and by a large-scale pattern of the fourth; the first three carry normal maps.
uniform mat4 matWorldViewProj;
uniform mat4 matWorld;
uniform mat4 texAdjMat;
uniform vec4 fxHeight[225];
uniform float squareSpace;
uniform vec4 lightPos;
uniform vec4 eyePos;
uniform float numLights;
uniform float fogStart;
uniform float fogEnd;
uniform vec4 fogColor;
uniform sampler2D Tex0;
uniform sampler2D Tex1;
uniform sampler2D Tex2;
uniform sampler2D Tex3;
uniform sampler2D bTex0;
uniform sampler2D bTex1;
uniform sampler2D bTex2;
uniform sampler3D volTex;
uniform sampler2D projTexture;
uniform sampler2D depthTexture;

const float kDetailRepeat = 64.0;
const vec3 kSunDirection = vec3(0.35, 0.85, 0.4);

#ifdef VERTEX
layout(location = 0) in vec3 inPos;
out vec3 worldPos;
out vec3 normal;
out vec2 terrainUV;
out vec4 shadowCoord;

float heightOf(int k) { return fxHeight[clamp(k, 0, 224)].x; }

void vsMain()
{
    int k = int(inPos.y + 0.5);
    int column = k % 15;
    int row = k / 15;
    vec3 local = vec3(inPos.x * squareSpace, fxHeight[k].x, inPos.z * squareSpace);
    // Slope from the neighbouring samples of this segment (one-sided at its border).
    float dx = heightOf(column < 14 ? k + 1 : k) - heightOf(column > 0 ? k - 1 : k);
    float dz = heightOf(row < 14 ? k + 15 : k) - heightOf(row > 0 ? k - 15 : k);
    float stepsX = (column > 0 && column < 14) ? 2.0 : 1.0;
    float stepsZ = (row > 0 && row < 14) ? 2.0 : 1.0;
    normal = normalize(vec3(-dx / stepsX, squareSpace, -dz / stepsZ));
    worldPos = (matWorld * vec4(local, 1.0)).xyz;
    terrainUV = fxHeight[k].yz;
    shadowCoord = texAdjMat * vec4(local, 1.0);
    gl_Position = matWorldViewProj * vec4(local, 1.0);
}
#endif

#ifdef FRAGMENT
in vec3 worldPos;
in vec3 normal;
in vec2 terrainUV;
in vec4 shadowCoord;
out vec4 outColor;

vec3 bumpedNormal(vec3 n, sampler2D normalMap, vec2 uv)
{
    vec3 b = texture(normalMap, uv).xyz * 2.0 - 1.0;
    // Tangent along world x, bitangent along world z: the grid's own axes.
    return normalize(n + b.x * vec3(1.0, 0.0, 0.0) + b.y * vec3(0.0, 0.0, 1.0));
}

float shadowLight(bool depthShadowed)
{
    if (shadowCoord.w <= 0.0)
        return 1.0;
    vec2 uv = shadowCoord.xy / shadowCoord.w;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0))))
        return 1.0;
    float projected = texture(projTexture, uv).r;
    if (!depthShadowed)
        return projected;
    float stored = texture(depthTexture, uv).r;
    float depth = (stored > 0.0 && shadowCoord.w > stored + 1.0) ? 0.5 : 1.0;
    return min(projected, depth);
}

float pointLight()
{
    if (numLights <= 0.0 && lightPos.w <= 0.0)
        return 0.0;
    if (lightPos.w <= 0.0)
        return 0.0;
    vec3 d = (worldPos - lightPos.xyz) / lightPos.w;
    if (dot(d, d) >= 1.0)
        return 0.0;
    return texture(volTex, vec3(0.265625) + d * 0.25).r;
}

// The pixel stage runs every instruction on every pixel, branch or not, so what the frame does not
// use is left out by a pass of its own rather than skipped by a test: P0 has everything, P1 neither
// the point light nor the depth shadow, and P2, for segments beyond full detail, not the normal maps
// either: their bumps are smaller than a pixel there.
vec4 shade(bool pointLit, bool depthShadowed, bool bumped)
{
    vec2 detail = terrainUV * kDetailRepeat;
    vec3 n = normalize(normal);
    float steep = smoothstep(0.55, 0.8, 1.0 - n.y);
    float variation = smoothstep(0.35, 0.65, dot(texture(Tex3, terrainUV * 4.0).rgb, vec3(0.333)));
    float wFlat = (1.0 - steep) * (1.0 - variation);
    float wPatch = (1.0 - steep) * variation;
    vec3 colour = texture(Tex0, detail).rgb * wFlat + texture(Tex2, detail).rgb * wPatch +
                  texture(Tex1, detail).rgb * steep;
    colour = mix(colour, colour * texture(Tex3, detail * 0.25).rgb * 2.0, 0.25);
    vec3 lit = n;
    if (bumped)
        lit = bumpedNormal(n, bTex0, detail) * wFlat + bumpedNormal(n, bTex2, detail) * wPatch +
              bumpedNormal(n, bTex1, detail) * steep;
    float sun = max(dot(normalize(lit), normalize(kSunDirection)), 0.0) * shadowLight(depthShadowed);
    vec3 shaded = colour * (0.35 + 0.65 * sun);
    if (pointLit)
        shaded += colour * pointLight();
    float distanceToEye = length(worldPos - eyePos.xyz);
    float fog = fogEnd > fogStart ? clamp((fogEnd - distanceToEye) / (fogEnd - fogStart), 0.0, 1.0) : 1.0;
    return vec4(mix(fogColor.rgb, shaded, fog), 1.0);
}

void psMain() { outColor = shade(true, true, true); }
void psSunOnly() { outColor = shade(false, false, true); }
void psFar() { outColor = shade(false, false, false); }
#endif

technique Terrain {
    pass P0 { VertexShader = vsMain; PixelShader = psMain; CullMode = CCW; ZEnable = true; ZWriteEnable = true; }
    pass P1 { VertexShader = vsMain; PixelShader = psSunOnly; CullMode = CCW; ZEnable = true; ZWriteEnable = true; }
    pass P2 { VertexShader = vsMain; PixelShader = psFar; CullMode = CCW; ZEnable = true; ZWriteEnable = true; }
}
