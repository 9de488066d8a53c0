// pictor: shows a 640x480 raw image of 8-bit colour indices with its 256-entry colour table.
// What the program never calls of these is defined apart, in rawview/uncalled/pictor.cpp.
#pragma once

// Colour register blocks: red, green, blue per register, each 0 to 63, register 0 first.
typedef signed char DacPalette256[256][3];
typedef signed char DacPalette16[16][3];

// The colour table as loaded into the DAC: the file's bytes divided by 4.
extern DacPalette256 Palette;
// One whole image; each row is read into its first 640 bytes.
extern signed char* rawbuffer;

// Detection callbacks of the user drivers: each returns the mode its driver is to use.
[[nodiscard]] int DetectVGA256();
int DetectVGA16();
int DetectTwk16();
int DetectTwk256();
int DetectVGA32k();

// The video DAC's colour registers, through the video BIOS.
void setvgapalette256(DacPalette256* PalBuf);
void setvgapalette16(DacPalette16* PalBuf);
void getvgapalette256(DacPalette256* PalBuf);

// The colour value of white in the current mode.
[[nodiscard]] int WhitePixel();
