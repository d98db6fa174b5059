// Decoding DDS pixel data into R, G, B, A bytes: plain 24- and 32-bit
// pixels, and the S3TC block compression of EXT_texture_compression_s3tc
// (DXT1, DXT3, DXT5) in 4 x 4 blocks.
#pragma once

// Pixel data kinds of DECODEDDSFormat.
enum EDDSFormat {
    DDS_FORMAT_RGB = 0,   // 3-byte R, G, B pixels; alpha 255
    DDS_FORMAT_RGBA = 1,  // 4-byte pixels, copied as they are
    DDS_FORMAT_DXT1 = 2,  // 8-byte colour blocks with 1-bit alpha
    DDS_FORMAT_DXT3 = 4,  // 8 bytes of explicit 4-bit alpha, then the colour block
    DDS_FORMAT_DXT5 = 6,  // two alpha end points, 48 bits of 3-bit indices, then the colour block
};

// Writes width x height pixels of four bytes R, G, B, A, row after row, into
// the array at *out (width x height x 4 bytes, the caller's). src holds the
// pixels of format: DDS_FORMAT_RGB and DDS_FORMAT_RGBA as rows of pixels;
// every other format as blocks of 4 x 4 pixels, left to right, then top to
// bottom (a picture whose sides are not multiples of 4 keeps the part of its
// edge blocks that lies inside it); formats other than the DXT ones read the
// colour block alone with alpha 255. DDS_FORMAT_RGBA takes src over: it was
// allocated with new[] and is freed here. 1; 0 for a null array, a negative
// size or (then nothing is freed) a null src.
int DECODEDDSFormat(int format, unsigned char* src, int width, int height, char** out);
