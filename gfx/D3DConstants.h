/*
 * Names the Direct3D 9 numbers as plain unsigned constants in namespace gfx, so code can compare
 * and switch on values read from content. Most groups are enumerations matched by equality. The
 * clear, colour-write, usage, lock, single-bit FVF, texture-argument modifier and channel groups
 * are bit flags combined with OR. makeFourCC and the D3DFVF_TEXCOORDSIZE helpers are constexpr, so
 * every value here is a compile-time constant usable as a case label. GpuBuffer and IndexBuffer
 * read D3DUSAGE_DYNAMIC, D3DLOCK_READONLY and the two index formats.
 */
#pragma once
// The Direct3D 9 numeric values that data files, scripts and engine code use for formats, states and
// flags. The device takes these values and translates them to OpenGL; keeping the numbers unchanged
// lets content written for the original values run as it is.
#include <cstdint>

namespace gfx {

// Packs the four characters lowest byte first: a lands in bits 0-7 and d in bits 24-31, so
// makeFourCC('D','X','T','1') is 0x31545844. Each char passes through uint8_t first, so a negative
// char cannot sign-extend into the higher bytes.
constexpr std::uint32_t makeFourCC(char a, char b, char c, char d)
{
    return std::uint32_t(std::uint8_t(a)) | std::uint32_t(std::uint8_t(b)) << 8 |
           std::uint32_t(std::uint8_t(c)) << 16 | std::uint32_t(std::uint8_t(d)) << 24;
}

// Formats.
constexpr unsigned D3DFMT_UNKNOWN = 0;
// Format numbers are an enumeration, not flags, and they have gaps such as 27, 29 and 30 that name
// nothing here, so a switch over formats needs a default.
constexpr unsigned D3DFMT_R8G8B8 = 20;
constexpr unsigned D3DFMT_A8R8G8B8 = 21;
constexpr unsigned D3DFMT_X8R8G8B8 = 22;
constexpr unsigned D3DFMT_R5G6B5 = 23;
constexpr unsigned D3DFMT_X1R5G5B5 = 24;
constexpr unsigned D3DFMT_A1R5G5B5 = 25;
constexpr unsigned D3DFMT_A4R4G4B4 = 26;
constexpr unsigned D3DFMT_A8 = 28;
constexpr unsigned D3DFMT_A2B10G10R10 = 31;
constexpr unsigned D3DFMT_A8B8G8R8 = 32;
constexpr unsigned D3DFMT_X8B8G8R8 = 33;
constexpr unsigned D3DFMT_G16R16 = 34;
constexpr unsigned D3DFMT_A2R10G10B10 = 35;
constexpr unsigned D3DFMT_A16B16G16R16 = 36;
constexpr unsigned D3DFMT_P8 = 41;
constexpr unsigned D3DFMT_L8 = 50;
constexpr unsigned D3DFMT_A8L8 = 51;
constexpr unsigned D3DFMT_V8U8 = 60;
constexpr unsigned D3DFMT_Q8W8V8U8 = 63;
constexpr unsigned D3DFMT_D16_LOCKABLE = 70;
constexpr unsigned D3DFMT_D32 = 71;
constexpr unsigned D3DFMT_D15S1 = 73;
constexpr unsigned D3DFMT_D24S8 = 75;
constexpr unsigned D3DFMT_D24X8 = 77;
constexpr unsigned D3DFMT_D24X4S4 = 79;
constexpr unsigned D3DFMT_D16 = 80;
constexpr unsigned D3DFMT_L16 = 81;
constexpr unsigned D3DFMT_D32F_LOCKABLE = 82;
constexpr unsigned D3DFMT_D24FS8 = 83;
// These two are the only formats IndexBuffer::create accepts; indexSize maps 102 to 4 bytes and
// 101 to 2.
constexpr unsigned D3DFMT_INDEX16 = 101;
constexpr unsigned D3DFMT_INDEX32 = 102;
constexpr unsigned D3DFMT_R16F = 111;
constexpr unsigned D3DFMT_G16R16F = 112;
constexpr unsigned D3DFMT_A16B16G16R16F = 113;
constexpr unsigned D3DFMT_R32F = 114;
constexpr unsigned D3DFMT_G32R32F = 115;
constexpr unsigned D3DFMT_A32B32G32R32F = 116;
// The compressed formats are four-character codes, far above every other format number here, so
// they cannot be range-checked together with the small values.
constexpr unsigned D3DFMT_DXT1 = makeFourCC('D', 'X', 'T', '1');
constexpr unsigned D3DFMT_DXT3 = makeFourCC('D', 'X', 'T', '3');
constexpr unsigned D3DFMT_DXT5 = makeFourCC('D', 'X', 'T', '5');

// Clear flags.
constexpr unsigned D3DCLEAR_TARGET = 1;
// Clear flags are single bits that combine with OR; all three together make 7.
constexpr unsigned D3DCLEAR_ZBUFFER = 2;
constexpr unsigned D3DCLEAR_STENCIL = 4;

// Render states.
constexpr unsigned D3DRS_ZENABLE = 7;
// Render state numbers are sparse between 7 and 209, so a table indexed by state has D3DRS_COUNT
// entries and most of them have no name here.
constexpr unsigned D3DRS_FILLMODE = 8;
constexpr unsigned D3DRS_SHADEMODE = 9;
constexpr unsigned D3DRS_ZWRITEENABLE = 14;
constexpr unsigned D3DRS_ALPHATESTENABLE = 15;
constexpr unsigned D3DRS_LASTPIXEL = 16;
constexpr unsigned D3DRS_SRCBLEND = 19;
constexpr unsigned D3DRS_DESTBLEND = 20;
constexpr unsigned D3DRS_CULLMODE = 22;
constexpr unsigned D3DRS_ZFUNC = 23;
constexpr unsigned D3DRS_ALPHAREF = 24;
constexpr unsigned D3DRS_ALPHAFUNC = 25;
constexpr unsigned D3DRS_DITHERENABLE = 26;
constexpr unsigned D3DRS_ALPHABLENDENABLE = 27;
constexpr unsigned D3DRS_FOGENABLE = 28;
constexpr unsigned D3DRS_SPECULARENABLE = 29;
constexpr unsigned D3DRS_FOGCOLOR = 34;
constexpr unsigned D3DRS_FOGTABLEMODE = 35;
constexpr unsigned D3DRS_FOGSTART = 36;
constexpr unsigned D3DRS_FOGEND = 37;
constexpr unsigned D3DRS_FOGDENSITY = 38;
constexpr unsigned D3DRS_RANGEFOGENABLE = 48;
constexpr unsigned D3DRS_STENCILENABLE = 52;
constexpr unsigned D3DRS_STENCILFAIL = 53;
constexpr unsigned D3DRS_STENCILZFAIL = 54;
constexpr unsigned D3DRS_STENCILPASS = 55;
constexpr unsigned D3DRS_STENCILFUNC = 56;
constexpr unsigned D3DRS_STENCILREF = 57;
constexpr unsigned D3DRS_STENCILMASK = 58;
constexpr unsigned D3DRS_STENCILWRITEMASK = 59;
constexpr unsigned D3DRS_TEXTUREFACTOR = 60;
constexpr unsigned D3DRS_WRAP0 = 128;
constexpr unsigned D3DRS_CLIPPING = 136;
constexpr unsigned D3DRS_LIGHTING = 137;
constexpr unsigned D3DRS_AMBIENT = 139;
constexpr unsigned D3DRS_FOGVERTEXMODE = 140;
constexpr unsigned D3DRS_COLORVERTEX = 141;
constexpr unsigned D3DRS_LOCALVIEWER = 142;
constexpr unsigned D3DRS_NORMALIZENORMALS = 143;
constexpr unsigned D3DRS_DIFFUSEMATERIALSOURCE = 145;
constexpr unsigned D3DRS_SPECULARMATERIALSOURCE = 146;
constexpr unsigned D3DRS_AMBIENTMATERIALSOURCE = 147;
constexpr unsigned D3DRS_EMISSIVEMATERIALSOURCE = 148;
constexpr unsigned D3DRS_VERTEXBLEND = 151;
constexpr unsigned D3DRS_CLIPPLANEENABLE = 152;
constexpr unsigned D3DRS_POINTSIZE = 154;
constexpr unsigned D3DRS_POINTSIZE_MIN = 155;
constexpr unsigned D3DRS_POINTSPRITEENABLE = 156;
constexpr unsigned D3DRS_POINTSCALEENABLE = 157;
constexpr unsigned D3DRS_POINTSCALE_A = 158;
constexpr unsigned D3DRS_POINTSCALE_B = 159;
constexpr unsigned D3DRS_POINTSCALE_C = 160;
constexpr unsigned D3DRS_MULTISAMPLEANTIALIAS = 161;
constexpr unsigned D3DRS_MULTISAMPLEMASK = 162;
constexpr unsigned D3DRS_POINTSIZE_MAX = 166;
constexpr unsigned D3DRS_INDEXEDVERTEXBLENDENABLE = 167;
constexpr unsigned D3DRS_COLORWRITEENABLE = 168;
constexpr unsigned D3DRS_TWEENFACTOR = 170;
constexpr unsigned D3DRS_BLENDOP = 171;
constexpr unsigned D3DRS_SCISSORTESTENABLE = 174;
constexpr unsigned D3DRS_SLOPESCALEDEPTHBIAS = 175;
constexpr unsigned D3DRS_ANTIALIASEDLINEENABLE = 176;
constexpr unsigned D3DRS_TWOSIDEDSTENCILMODE = 185;
constexpr unsigned D3DRS_CCW_STENCILFAIL = 186;
constexpr unsigned D3DRS_CCW_STENCILZFAIL = 187;
constexpr unsigned D3DRS_CCW_STENCILPASS = 188;
constexpr unsigned D3DRS_CCW_STENCILFUNC = 189;
constexpr unsigned D3DRS_BLENDFACTOR = 193;
constexpr unsigned D3DRS_SRGBWRITEENABLE = 194;
constexpr unsigned D3DRS_DEPTHBIAS = 195;
constexpr unsigned D3DRS_SEPARATEALPHABLENDENABLE = 206;
constexpr unsigned D3DRS_SRCBLENDALPHA = 207;
constexpr unsigned D3DRS_DESTBLENDALPHA = 208;
constexpr unsigned D3DRS_BLENDOPALPHA = 209;
constexpr unsigned D3DRS_COUNT = 210; // one past the highest render state

// Depth buffer switch values.
constexpr unsigned D3DZB_FALSE = 0;
// D3DRS_ZENABLE takes these three values, so code must compare against them; treated as a bool,
// D3DZB_USEW would also read as true.
constexpr unsigned D3DZB_TRUE = 1;
constexpr unsigned D3DZB_USEW = 2;

// Fill and shade modes.
constexpr unsigned D3DFILL_POINT = 1;
// Fill and shade modes both start at 1, so 0 is not a valid mode in either group.
constexpr unsigned D3DFILL_WIREFRAME = 2;
constexpr unsigned D3DFILL_SOLID = 3;
constexpr unsigned D3DSHADE_FLAT = 1;
constexpr unsigned D3DSHADE_GOURAUD = 2;

// Blend factors and operations.
constexpr unsigned D3DBLEND_ZERO = 1;
// Blend factors run from 1 to 15 with no gap, so a 16-entry table indexed by value covers them all
// and leaves slot 0 unused.
constexpr unsigned D3DBLEND_ONE = 2;
constexpr unsigned D3DBLEND_SRCCOLOR = 3;
constexpr unsigned D3DBLEND_INVSRCCOLOR = 4;
constexpr unsigned D3DBLEND_SRCALPHA = 5;
constexpr unsigned D3DBLEND_INVSRCALPHA = 6;
constexpr unsigned D3DBLEND_DESTALPHA = 7;
constexpr unsigned D3DBLEND_INVDESTALPHA = 8;
constexpr unsigned D3DBLEND_DESTCOLOR = 9;
constexpr unsigned D3DBLEND_INVDESTCOLOR = 10;
constexpr unsigned D3DBLEND_SRCALPHASAT = 11;
constexpr unsigned D3DBLEND_BOTHSRCALPHA = 12;
constexpr unsigned D3DBLEND_BOTHINVSRCALPHA = 13;
constexpr unsigned D3DBLEND_BLENDFACTOR = 14;
constexpr unsigned D3DBLEND_INVBLENDFACTOR = 15;
// Blend operations are a separate enumeration from 1 to 5 that reuses the numbers of blend
// factors, so a value means something only together with the state it was set on, D3DRS_BLENDOP or
// D3DRS_BLENDOPALPHA.
constexpr unsigned D3DBLENDOP_ADD = 1;
constexpr unsigned D3DBLENDOP_SUBTRACT = 2;
constexpr unsigned D3DBLENDOP_REVSUBTRACT = 3;
constexpr unsigned D3DBLENDOP_MIN = 4;
constexpr unsigned D3DBLENDOP_MAX = 5;

// Cull modes: the named winding is the one removed.
constexpr unsigned D3DCULL_NONE = 1;
constexpr unsigned D3DCULL_CW = 2;
constexpr unsigned D3DCULL_CCW = 3;

// Compare functions.
constexpr unsigned D3DCMP_NEVER = 1;
// Eight compare functions numbered 1 to 8; the same numbers serve D3DRS_ZFUNC, D3DRS_ALPHAFUNC,
// D3DRS_STENCILFUNC and D3DRS_CCW_STENCILFUNC.
constexpr unsigned D3DCMP_LESS = 2;
constexpr unsigned D3DCMP_EQUAL = 3;
constexpr unsigned D3DCMP_LESSEQUAL = 4;
constexpr unsigned D3DCMP_GREATER = 5;
constexpr unsigned D3DCMP_NOTEQUAL = 6;
constexpr unsigned D3DCMP_GREATEREQUAL = 7;
constexpr unsigned D3DCMP_ALWAYS = 8;

// Stencil operations.
constexpr unsigned D3DSTENCILOP_KEEP = 1;
// Stencil operations run from 1 to 8 with no gap, and they are the values of the stencil fail,
// depth-fail and pass states and of their CCW counterparts.
constexpr unsigned D3DSTENCILOP_ZERO = 2;
constexpr unsigned D3DSTENCILOP_REPLACE = 3;
constexpr unsigned D3DSTENCILOP_INCRSAT = 4;
constexpr unsigned D3DSTENCILOP_DECRSAT = 5;
constexpr unsigned D3DSTENCILOP_INVERT = 6;
constexpr unsigned D3DSTENCILOP_INCR = 7;
constexpr unsigned D3DSTENCILOP_DECR = 8;

// Fog modes.
constexpr unsigned D3DFOG_NONE = 0;
// D3DFOG_NONE is 0, so a zeroed fog mode means no fog; the same values serve D3DRS_FOGTABLEMODE
// and D3DRS_FOGVERTEXMODE.
constexpr unsigned D3DFOG_EXP = 1;
constexpr unsigned D3DFOG_EXP2 = 2;
constexpr unsigned D3DFOG_LINEAR = 3;

// Colour write mask bits.
constexpr unsigned D3DCOLORWRITEENABLE_RED = 1;
// Each channel is one bit, and all four OR-ed together give 0xF, which writes every channel.
constexpr unsigned D3DCOLORWRITEENABLE_GREEN = 2;
constexpr unsigned D3DCOLORWRITEENABLE_BLUE = 4;
constexpr unsigned D3DCOLORWRITEENABLE_ALPHA = 8;

// Material colour sources.
constexpr unsigned D3DMCS_MATERIAL = 0;
// The material source is an enumeration from 0 to 2, with D3DMCS_MATERIAL at 0, so a zeroed source
// selects the material.
constexpr unsigned D3DMCS_COLOR1 = 1;
constexpr unsigned D3DMCS_COLOR2 = 2;

// Sampler states.
constexpr unsigned D3DSAMP_ADDRESSU = 1;
// Sampler states run from 1 to 13 without gaps, so a table of D3DSAMP_COUNT entries indexed by
// state leaves only entry 0 unused.
constexpr unsigned D3DSAMP_ADDRESSV = 2;
constexpr unsigned D3DSAMP_ADDRESSW = 3;
constexpr unsigned D3DSAMP_BORDERCOLOR = 4;
constexpr unsigned D3DSAMP_MAGFILTER = 5;
constexpr unsigned D3DSAMP_MINFILTER = 6;
constexpr unsigned D3DSAMP_MIPFILTER = 7;
constexpr unsigned D3DSAMP_MIPMAPLODBIAS = 8;
constexpr unsigned D3DSAMP_MAXMIPLEVEL = 9;
constexpr unsigned D3DSAMP_MAXANISOTROPY = 10;
constexpr unsigned D3DSAMP_SRGBTEXTURE = 11;
constexpr unsigned D3DSAMP_ELEMENTINDEX = 12;
constexpr unsigned D3DSAMP_DMAPOFFSET = 13;
constexpr unsigned D3DSAMP_COUNT = 14; // one past the highest sampler state

// Texture addressing.
constexpr unsigned D3DTADDRESS_WRAP = 1;
// Addressing modes 1 to 5 are the values for D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV and
// D3DSAMP_ADDRESSW.
constexpr unsigned D3DTADDRESS_MIRROR = 2;
constexpr unsigned D3DTADDRESS_CLAMP = 3;
constexpr unsigned D3DTADDRESS_BORDER = 4;
constexpr unsigned D3DTADDRESS_MIRRORONCE = 5;

// Texture filters.
constexpr unsigned D3DTEXF_NONE = 0;
// Filters are compared by value, and 4 and 5 have no name here; D3DTEXF_NONE is 0, so a zeroed
// filter state reads as none.
constexpr unsigned D3DTEXF_POINT = 1;
constexpr unsigned D3DTEXF_LINEAR = 2;
constexpr unsigned D3DTEXF_ANISOTROPIC = 3;
constexpr unsigned D3DTEXF_PYRAMIDALQUAD = 6;
constexpr unsigned D3DTEXF_GAUSSIANQUAD = 7;

// Texture-stage states.
constexpr unsigned D3DTSS_COLOROP = 1;
// Texture-stage state numbers skip 12 to 21, 25 and 29 to 31, so a table of D3DTSS_COUNT entries
// holds slots with no name.
constexpr unsigned D3DTSS_COLORARG1 = 2;
constexpr unsigned D3DTSS_COLORARG2 = 3;
constexpr unsigned D3DTSS_ALPHAOP = 4;
constexpr unsigned D3DTSS_ALPHAARG1 = 5;
constexpr unsigned D3DTSS_ALPHAARG2 = 6;
constexpr unsigned D3DTSS_BUMPENVMAT00 = 7;
constexpr unsigned D3DTSS_BUMPENVMAT01 = 8;
constexpr unsigned D3DTSS_BUMPENVMAT10 = 9;
constexpr unsigned D3DTSS_BUMPENVMAT11 = 10;
constexpr unsigned D3DTSS_TEXCOORDINDEX = 11;
constexpr unsigned D3DTSS_BUMPENVLSCALE = 22;
constexpr unsigned D3DTSS_BUMPENVLOFFSET = 23;
constexpr unsigned D3DTSS_TEXTURETRANSFORMFLAGS = 24;
constexpr unsigned D3DTSS_COLORARG0 = 26;
constexpr unsigned D3DTSS_ALPHAARG0 = 27;
constexpr unsigned D3DTSS_RESULTARG = 28;
constexpr unsigned D3DTSS_CONSTANT = 32;
constexpr unsigned D3DTSS_COUNT = 33; // one past the highest texture-stage state

// Texture-stage operations.
constexpr unsigned D3DTOP_DISABLE = 1;
// These operations are the values for D3DTSS_COLOROP and D3DTSS_ALPHAOP; 15 and 17 to 23 have no
// name here.
constexpr unsigned D3DTOP_SELECTARG1 = 2;
constexpr unsigned D3DTOP_SELECTARG2 = 3;
constexpr unsigned D3DTOP_MODULATE = 4;
constexpr unsigned D3DTOP_MODULATE2X = 5;
constexpr unsigned D3DTOP_MODULATE4X = 6;
constexpr unsigned D3DTOP_ADD = 7;
constexpr unsigned D3DTOP_ADDSIGNED = 8;
constexpr unsigned D3DTOP_ADDSIGNED2X = 9;
constexpr unsigned D3DTOP_SUBTRACT = 10;
constexpr unsigned D3DTOP_ADDSMOOTH = 11;
constexpr unsigned D3DTOP_BLENDDIFFUSEALPHA = 12;
constexpr unsigned D3DTOP_BLENDTEXTUREALPHA = 13;
constexpr unsigned D3DTOP_BLENDFACTORALPHA = 14;
constexpr unsigned D3DTOP_BLENDCURRENTALPHA = 16;
constexpr unsigned D3DTOP_DOTPRODUCT3 = 24;
constexpr unsigned D3DTOP_MULTIPLYADD = 25;
constexpr unsigned D3DTOP_LERP = 26;

// Texture-stage arguments.
constexpr unsigned D3DTA_SELECTMASK = 0x0f;
// An argument is a source from 0 to 6 in the low bits plus optional modifier bits. D3DTA_TEXTURE |
// D3DTA_COMPLEMENT is 0x12, and 0x12 & D3DTA_SELECTMASK gives back 2, the texture source.
constexpr unsigned D3DTA_DIFFUSE = 0;
constexpr unsigned D3DTA_CURRENT = 1;
constexpr unsigned D3DTA_TEXTURE = 2;
constexpr unsigned D3DTA_TFACTOR = 3;
constexpr unsigned D3DTA_SPECULAR = 4;
constexpr unsigned D3DTA_TEMP = 5;
constexpr unsigned D3DTA_CONSTANT = 6;
constexpr unsigned D3DTA_COMPLEMENT = 0x10;
constexpr unsigned D3DTA_ALPHAREPLICATE = 0x20;

// Texture transform flags.
constexpr unsigned D3DTTFF_DISABLE = 0;
// The count is a small number and D3DTTFF_PROJECTED is a flag OR-ed on top of it, so
// D3DTTFF_COUNT3 | D3DTTFF_PROJECTED is 259; masking with 0xff gives the count back.
constexpr unsigned D3DTTFF_COUNT1 = 1;
constexpr unsigned D3DTTFF_COUNT2 = 2;
constexpr unsigned D3DTTFF_COUNT3 = 3;
constexpr unsigned D3DTTFF_COUNT4 = 4;
constexpr unsigned D3DTTFF_PROJECTED = 256;

// Transform slots.
constexpr unsigned D3DTS_VIEW = 2;
// The texture slots are consecutive, so stage n's slot is D3DTS_TEXTURE0 + n, from 16 for stage 0
// to 23 for stage 7, while D3DTS_WORLD stands apart at 256.
constexpr unsigned D3DTS_PROJECTION = 3;
constexpr unsigned D3DTS_TEXTURE0 = 16;
constexpr unsigned D3DTS_TEXTURE7 = 23;
constexpr unsigned D3DTS_WORLD = 256;

// Resource usage, pools and lock flags.
constexpr unsigned D3DUSAGE_RENDERTARGET = 0x1;
constexpr unsigned D3DUSAGE_DEPTHSTENCIL = 0x2;
constexpr unsigned D3DUSAGE_WRITEONLY = 0x8;
constexpr unsigned D3DUSAGE_SOFTWAREPROCESSING = 0x10;
constexpr unsigned D3DUSAGE_DONOTCLIP = 0x20;
constexpr unsigned D3DUSAGE_POINTS = 0x40;
// GpuBuffer creates its GL store with GL_DYNAMIC_DRAW when this bit is set in the usage and with
// GL_STATIC_DRAW otherwise.
constexpr unsigned D3DUSAGE_DYNAMIC = 0x200;
constexpr unsigned D3DUSAGE_AUTOGENMIPMAP = 0x400;
// Unlike usage, pools are one value each, from 0 to 3, and are not flags.
constexpr unsigned D3DPOOL_DEFAULT = 0;
constexpr unsigned D3DPOOL_MANAGED = 1;
constexpr unsigned D3DPOOL_SYSTEMMEM = 2;
constexpr unsigned D3DPOOL_SCRATCH = 3;
// GpuBuffer::lock reads only D3DLOCK_READONLY, which decides whether unlock uploads; the other
// lock flags have no effect there.
constexpr unsigned D3DLOCK_READONLY = 0x10;
constexpr unsigned D3DLOCK_NOSYSLOCK = 0x800;
constexpr unsigned D3DLOCK_NOOVERWRITE = 0x1000;
constexpr unsigned D3DLOCK_DISCARD = 0x2000;

// Flexible vertex format bits.
constexpr unsigned D3DFVF_XYZ = 0x002;
// The position kind is a field, not a set of bits: it is found as fvf & D3DFVF_POSITION_MASK and
// compared for equality, because testing fvf & D3DFVF_XYZ alone would also be true for
// D3DFVF_XYZB1 (0x006). D3DFVF_XYZW is the XYZ value plus bit 0x4000.
constexpr unsigned D3DFVF_XYZRHW = 0x004;
constexpr unsigned D3DFVF_XYZB1 = 0x006;
constexpr unsigned D3DFVF_XYZB2 = 0x008;
constexpr unsigned D3DFVF_XYZB3 = 0x00a;
constexpr unsigned D3DFVF_XYZB4 = 0x00c;
constexpr unsigned D3DFVF_XYZB5 = 0x00e;
constexpr unsigned D3DFVF_XYZW = 0x4002;
constexpr unsigned D3DFVF_POSITION_MASK = 0x400e;
// The normal, point size, diffuse and specular values are single bits and can be tested directly
// with &.
constexpr unsigned D3DFVF_NORMAL = 0x010;
constexpr unsigned D3DFVF_PSIZE = 0x020;
constexpr unsigned D3DFVF_DIFFUSE = 0x040;
constexpr unsigned D3DFVF_SPECULAR = 0x080;
// The number of texture coordinate sets is (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT,
// so D3DFVF_TEX3 gives 3 and D3DFVF_TEX0 gives 0.
constexpr unsigned D3DFVF_TEXCOUNT_MASK = 0xf00;
constexpr unsigned D3DFVF_TEXCOUNT_SHIFT = 8;
constexpr unsigned D3DFVF_TEX0 = 0x000;
constexpr unsigned D3DFVF_TEX1 = 0x100;
constexpr unsigned D3DFVF_TEX2 = 0x200;
constexpr unsigned D3DFVF_TEX3 = 0x300;
constexpr unsigned D3DFVF_TEX4 = 0x400;
constexpr unsigned D3DFVF_TEX5 = 0x500;
constexpr unsigned D3DFVF_TEX6 = 0x600;
constexpr unsigned D3DFVF_TEX7 = 0x700;
constexpr unsigned D3DFVF_TEX8 = 0x800;
constexpr unsigned D3DFVF_LASTBETA_UBYTE4 = 0x1000;
constexpr unsigned D3DFVF_LASTBETA_D3DCOLOR = 0x8000;
// Per-set texture coordinate sizes, placed with D3DFVF_TEXCOORDSIZE* below.
constexpr unsigned D3DFVF_TEXTUREFORMAT1 = 3;
// Two coordinates encode as 0, so a set whose size is never placed reads as two coordinates.
constexpr unsigned D3DFVF_TEXTUREFORMAT2 = 0;
constexpr unsigned D3DFVF_TEXTUREFORMAT3 = 1;
constexpr unsigned D3DFVF_TEXTUREFORMAT4 = 2;
// Each set takes two bits starting at bit 16: D3DFVF_TEXCOORDSIZE1(0) is 3 << 16 = 0x30000, and
// D3DFVF_TEXCOORDSIZE3(1) is 1 << 18 = 0x40000.
constexpr unsigned D3DFVF_TEXCOORDSIZE1(unsigned set) { return D3DFVF_TEXTUREFORMAT1 << (set * 2 + 16); }
// The set is ignored because 0 shifted to any position stays 0.
constexpr unsigned D3DFVF_TEXCOORDSIZE2(unsigned) { return D3DFVF_TEXTUREFORMAT2; }
constexpr unsigned D3DFVF_TEXCOORDSIZE3(unsigned set) { return D3DFVF_TEXTUREFORMAT3 << (set * 2 + 16); }
constexpr unsigned D3DFVF_TEXCOORDSIZE4(unsigned set) { return D3DFVF_TEXTUREFORMAT4 << (set * 2 + 16); }

// Vertex declaration element types, methods and usages.
constexpr unsigned D3DDECLTYPE_FLOAT1 = 0;
// Declaration types run from 0 to 12, leave 13 and 14 unnamed, and go on from 15 to 17.
constexpr unsigned D3DDECLTYPE_FLOAT2 = 1;
constexpr unsigned D3DDECLTYPE_FLOAT3 = 2;
constexpr unsigned D3DDECLTYPE_FLOAT4 = 3;
constexpr unsigned D3DDECLTYPE_D3DCOLOR = 4;
constexpr unsigned D3DDECLTYPE_UBYTE4 = 5;
constexpr unsigned D3DDECLTYPE_SHORT2 = 6;
constexpr unsigned D3DDECLTYPE_SHORT4 = 7;
constexpr unsigned D3DDECLTYPE_UBYTE4N = 8;
constexpr unsigned D3DDECLTYPE_SHORT2N = 9;
constexpr unsigned D3DDECLTYPE_SHORT4N = 10;
constexpr unsigned D3DDECLTYPE_USHORT2N = 11;
constexpr unsigned D3DDECLTYPE_USHORT4N = 12;
constexpr unsigned D3DDECLTYPE_FLOAT16_2 = 15;
constexpr unsigned D3DDECLTYPE_FLOAT16_4 = 16;
constexpr unsigned D3DDECLTYPE_UNUSED = 17;
constexpr unsigned D3DDECLMETHOD_DEFAULT = 0;
// Usages run from 0 to 13 without gaps, and D3DDECLUSAGE_POSITION is 0, so a zeroed usage reads as
// a position.
constexpr unsigned D3DDECLUSAGE_POSITION = 0;
constexpr unsigned D3DDECLUSAGE_BLENDWEIGHT = 1;
constexpr unsigned D3DDECLUSAGE_BLENDINDICES = 2;
constexpr unsigned D3DDECLUSAGE_NORMAL = 3;
constexpr unsigned D3DDECLUSAGE_PSIZE = 4;
constexpr unsigned D3DDECLUSAGE_TEXCOORD = 5;
constexpr unsigned D3DDECLUSAGE_TANGENT = 6;
constexpr unsigned D3DDECLUSAGE_BINORMAL = 7;
constexpr unsigned D3DDECLUSAGE_TESSFACTOR = 8;
constexpr unsigned D3DDECLUSAGE_POSITIONT = 9;
constexpr unsigned D3DDECLUSAGE_COLOR = 10;
constexpr unsigned D3DDECLUSAGE_FOG = 11;
constexpr unsigned D3DDECLUSAGE_DEPTH = 12;
constexpr unsigned D3DDECLUSAGE_SAMPLE = 13;

// Primitive types.
constexpr unsigned D3DPT_POINTLIST = 1;
// Primitive types start at 1, so 0 names no primitive.
constexpr unsigned D3DPT_LINELIST = 2;
constexpr unsigned D3DPT_LINESTRIP = 3;
constexpr unsigned D3DPT_TRIANGLELIST = 4;
constexpr unsigned D3DPT_TRIANGLESTRIP = 5;
constexpr unsigned D3DPT_TRIANGLEFAN = 6;

// Cube map faces.
constexpr unsigned D3DCUBEMAP_FACE_POSITIVE_X = 0;
// Cube faces run from 0 to 5, so they can index a six-entry array directly.
constexpr unsigned D3DCUBEMAP_FACE_NEGATIVE_X = 1;
constexpr unsigned D3DCUBEMAP_FACE_POSITIVE_Y = 2;
constexpr unsigned D3DCUBEMAP_FACE_NEGATIVE_Y = 3;
constexpr unsigned D3DCUBEMAP_FACE_POSITIVE_Z = 4;
constexpr unsigned D3DCUBEMAP_FACE_NEGATIVE_Z = 5;

// Queries.
constexpr unsigned D3DQUERYTYPE_OCCLUSION = 9;
// The issue values and the get-data flag go with D3DQUERYTYPE_OCCLUSION; they are separate small
// values, not one shared enumeration.
constexpr unsigned D3DISSUE_END = 1;
constexpr unsigned D3DISSUE_BEGIN = 2;
constexpr unsigned D3DGETDATA_FLUSH = 1;

// Utility-library values: "default" sizes and counts, image file formats, normal-map channels.
constexpr unsigned D3DX_DEFAULT = 0xffffffffu;
// D3DX_DEFAULT has every bit set, 0xffffffff, so it stays apart from any small size or count. The
// channel values are single bits that combine with OR; red and alpha together, for example, make
// 9.
constexpr unsigned D3DX_CHANNEL_RED = 1;
constexpr unsigned D3DX_CHANNEL_BLUE = 2;
constexpr unsigned D3DX_CHANNEL_GREEN = 4;
constexpr unsigned D3DX_CHANNEL_ALPHA = 8;
constexpr unsigned D3DX_CHANNEL_LUMINANCE = 16;

} // namespace gfx
