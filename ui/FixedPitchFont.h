#pragma once
// Text that must stand in columns (the bulletin preview and its print-out,
// the check table) needs a face whose characters all advance by the same
// width.  Which face a family name resolves to differs from machine to
// machine, and Qt's fixed-pitch flag is wrong for some monospace faces, so
// the face is chosen by measuring what it draws.
#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;

// Latin letters, a digit, a blank and Cyrillic letters: a face is taken when
// all of these advance by the same width.
extern const QString kFixedPitchSample;

// The families tried after the named one and the platform's fixed-pitch face.
QStringList FixedPitchFallbacks();

// The widest minus the narrowest advance of the sample's characters in `font`
// on `device` (the screen when null); 0 for a fixed-pitch face.
qreal AdvanceSpread(const QFont& font, const QPaintDevice* device = nullptr);

// `wanted` with the first family whose advances are equal at its size:
// wanted's own family, then the platform's fixed-pitch face, then
// FixedPitchFallbacks().  Where none is, the log says so once and the face
// with the smallest spread is used.  Everything else of `wanted` (size,
// weight, hinting) is kept.
QFont FixedPitchFont(const QFont& wanted, const QPaintDevice* device = nullptr);
