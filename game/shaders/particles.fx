// Particles: every quad of a burst is one particle. Quad z is the particle number, which picks its
// seed in veloc (velocity x, y, z and a start offset along x); the burst's age moves it under its
// velocity, gravity and acceleration and fades its colour. Quads face the camera through the inverse
// view in matWorld.
uniform mat4 matWorldViewProj;
uniform mat4 matWorld;
uniform vec4 veloc[100];
uniform vec4 gravity;
uniform vec4 accel;
uniform vec4 oColor;
uniform vec4 fColor1;
uniform vec4 fColor2;
uniform vec4 mfColor3;
uniform float totalTime;
uniform float lifeTime;
uniform float size;
uniform float farClip;
uniform vec4 camPos;
uniform float numParticles;
uniform float blend;
uniform sampler2D Tex0;
uniform sampler2D Tex1;

#ifdef VERTEX
layout(location = 0) in vec3 inPos;
layout(location = 2) in vec2 inUV;
out vec2 uv;
out vec4 colour;
out float age;
void vsMain()
{
    int n = int(inPos.z + 0.5);
    vec4 seed = veloc[clamp(n, 0, 99)];
    float t = totalTime;
    vec3 centre = vec3(seed.w, 0.0, 0.0) + seed.xyz * t + 0.5 * (gravity.xyz + accel.xyz) * t * t;
    vec3 right = matWorld[0].xyz;
    vec3 up = matWorld[1].xyz;
    vec3 corner = centre + (right * inPos.x + up * inPos.y) * size;
    gl_Position = matWorldViewProj * vec4(corner, 1.0);
    age = lifeTime > 0.0 ? clamp(t / lifeTime, 0.0, 1.0) : 0.0;
    // Three fades in turn: start to first, first to second, second to the last.
    vec4 c = age < 0.5 ? mix(oColor, fColor1, age * 2.0) : mix(fColor1, fColor2, age * 2.0 - 1.0);
    colour = mix(c, mfColor3, age * age);
    if (numParticles > 0.0 && float(n) >= numParticles)
        colour.a = 0.0;
    if (farClip > 0.0 && length(corner - camPos.xyz) > farClip)
        colour.a = 0.0;
    // A particle closer to the eye than a few of its own sizes would cover most of the screen, and
    // an additive one would wash it out: it fades away as it nears the eye and is gone by the time
    // its quad could reach the near plane or pass behind the eye.
    float depth = (matWorldViewProj * vec4(centre, 1.0)).w;
    colour.a *= clamp((depth - size) / (3.0 * size), 0.0, 1.0);
    uv = inUV;
}
#endif

#ifdef FRAGMENT
in vec2 uv;
in vec4 colour;
in float age;
out vec4 outColor;
void psMain()
{
    vec4 texel = texture(Tex0, uv);
    if (blend > 0.5)
        texel = mix(texel, texture(Tex1, uv), age);
    outColor = texel * colour;
}
#endif

technique Particles {
    pass P0 { VertexShader = vsMain; PixelShader = psMain; CullMode = None; ZWriteEnable = false; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = One; }
}
