// Grass patches: quad h of the blade buffer is blade h, placed by its record in grass (x offset,
// height, z offset, size) and turned to face the camera with the right and up axes of the inverse
// view in matWorld. Blades are alpha-tested, take the projected shadow and fade into the fog.
uniform mat4 matWorldViewProj;
uniform mat4 matWorld;
uniform mat4 texAdjMat;
uniform vec4 grass[240];
uniform float fogStart;
uniform float fogEnd;
uniform vec4 fogColor;
uniform sampler2D Tex0;
uniform sampler2D shadowTex;

const float kBladeScale = 4.0;

#ifdef VERTEX
layout(location = 0) in vec3 inPos;
layout(location = 2) in vec2 inUV;
out vec2 uv;
out vec4 shadowCoord;
out float eyeDepth;
void vsMain()
{
    vec4 blade = grass[clamp(int(inPos.z + 0.5), 0, 239)];
    float halfSize = blade.w * kBladeScale;
    // The quad's bottom edge stands on the ground under the blade.
    vec3 foot = vec3(blade.x, blade.y, blade.z);
    vec3 corner = foot + matWorld[0].xyz * inPos.x * halfSize + vec3(0.0, (inPos.y + 1.0) * halfSize, 0.0);
    gl_Position = matWorldViewProj * vec4(corner, 1.0);
    shadowCoord = texAdjMat * vec4(corner, 1.0);
    eyeDepth = gl_Position.w;
    uv = inUV;
}
#endif

#ifdef FRAGMENT
in vec2 uv;
in vec4 shadowCoord;
in float eyeDepth;
out vec4 outColor;
void psMain()
{
    vec4 texel = texture(Tex0, uv);
    if (texel.a < 0.5)
        discard;
    float shade = 1.0;
    if (shadowCoord.w > 0.0) {
        vec2 st = shadowCoord.xy / shadowCoord.w;
        if (all(greaterThanEqual(st, vec2(0.0))) && all(lessThanEqual(st, vec2(1.0))))
            shade = texture(shadowTex, st).r;
    }
    float fog = fogEnd > fogStart ? clamp((fogEnd - eyeDepth) / (fogEnd - fogStart), 0.0, 1.0) : 1.0;
    outColor = vec4(mix(fogColor.rgb, texel.rgb * (0.5 + 0.5 * shade), fog), 1.0);
}
#endif

technique Grass {
    pass P0 { VertexShader = vsMain; PixelShader = psMain; CullMode = None; ZEnable = true; ZWriteEnable = true; }
}
