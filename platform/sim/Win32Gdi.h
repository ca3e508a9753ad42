// Device contexts, fonts, icons and painting of the stand-in.
#pragma once

#include "platform/sim/Win32Base.h"
#include "platform/sim/Win32Window.h"

// Counts the terminating null, so a face name has at most 31 characters.
#define LF_FACESIZE 32

typedef struct tagLOGFONTA {
  // A negative height asks for character height, a positive one for the height of the whole cell,
  // which includes internal leading.
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA;

// Filled by BeginPaint and handed back to the matching EndPaint, so keep it unchanged between the
// two.
typedef struct tagPAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
} PAINTSTRUCT, *LPPAINTSTRUCT;

// GetDeviceCaps indexes.
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// Font weight, character sets, precisions, quality and pitch.
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define PROOF_QUALITY 2
#define VARIABLE_PITCH 2
// The family sits in the high four bits and the pitch in the low ones: VARIABLE_PITCH | FF_SWISS
// is 0x22, which fits the single lfPitchAndFamily byte.
#define FF_SWISS (2 << 4)

HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
int GetDeviceCaps(HDC hdc, int index);
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);

HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                  DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                  DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily,
                  LPCSTR pszFaceName);
BOOL DeleteObject(HGDIOBJ ho);
// What is written to pv depends on the kind of object: a LOGFONTA for a font. c is the size of
// that buffer in bytes.
int GetObjectA(HGDIOBJ h, int c, LPVOID pv);
BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
