// Glow, in three passes over screen-space quads. Pass 0 keeps the near-white parts of the finished
// scene (Tex1) and blurs them across; pass 1 blurs the result (Tex0) down; pass 2 adds the blurred
// glow (Tex0) over the back buffer. The quads' texture coordinates fall on texel centres.
uniform mat4 matWorldViewProj;
uniform sampler2D Tex0;
uniform sampler2D Tex1;

const float kWeights[5] = float[](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);
const float kGlowStrength = 1.5;

#ifdef VERTEX
layout(location = 0) in vec4 inPos;
layout(location = 2) in vec2 inUV;
out vec2 uv;
void vsMain()
{
    gl_Position = matWorldViewProj * vec4(inPos.xyz, 1.0);
    uv = inUV;
}
#endif

#ifdef FRAGMENT
in vec2 uv;
out vec4 outColor;

vec2 texelOf(sampler2D s) { return 1.0 / vec2(max(textureSize(s, 0), ivec2(1))); }

// Blur taps stop at the border rather than wrapping to the far side of the image.
vec2 inside(sampler2D s, vec2 at) { return clamp(at, texelOf(s) * 0.5, 1.0 - texelOf(s) * 0.5); }

vec3 bright(vec2 at)
{
    vec3 c = texture(Tex1, inside(Tex1, at)).rgb;
    // Only near-white light glows: a bright sky or sunlit ground must not wash the frame out.
    return c * smoothstep(0.97, 1.0, dot(c, vec3(0.299, 0.587, 0.114)));
}

void blurAcross()
{
    vec2 texel = texelOf(Tex1);
    vec2 centre = uv;
    vec3 sum = bright(centre) * kWeights[0];
    for (int i = 1; i < 5; ++i) {
        vec2 offset = vec2(texel.x * float(i), 0.0);
        sum += (bright(centre + offset) + bright(centre - offset)) * kWeights[i];
    }
    outColor = vec4(sum, 1.0);
}

void blurDown()
{
    vec2 texel = texelOf(Tex0);
    vec2 centre = uv;
    vec3 sum = texture(Tex0, centre).rgb * kWeights[0];
    for (int i = 1; i < 5; ++i) {
        vec2 offset = vec2(0.0, texel.y * float(i));
        sum += (texture(Tex0, inside(Tex0, centre + offset)).rgb + texture(Tex0, inside(Tex0, centre - offset)).rgb) *
               kWeights[i];
    }
    outColor = vec4(sum, 1.0);
}

void addGlow()
{
    outColor = vec4(texture(Tex0, uv).rgb * kGlowStrength, 1.0);
}
#endif

technique Glow {
    pass Across { VertexShader = vsMain; PixelShader = blurAcross; CullMode = None; ZEnable = false; ZWriteEnable = false; }
    pass Down { VertexShader = vsMain; PixelShader = blurDown; CullMode = None; ZEnable = false; ZWriteEnable = false; }
    pass Composite { VertexShader = vsMain; PixelShader = addGlow; CullMode = None; ZEnable = false; ZWriteEnable = false; AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; }
}
