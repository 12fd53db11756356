#pragma once

#include <QString>

class QImage;
class QWidget;

namespace quorelle::core::pictures {
class PngPicture;
}

namespace quorelle::editor {

// Image objects (kind "billede", control TImage2): pictures made into objects, new pictures
// for existing ones, the speech bubble and text label, and the flip of a bubble's tail.
// The stored picture is billeder/NAME + `fileext`: ".jpg" for JPEG sources, ".png" for
// every other, no larger than core::pictures::importedPictureSize() allows. A picture that
// cannot be read or stored gives a message and changes nothing.

/// Makes an image object from a picture file; true when it was made. `skipStore`: the
/// geometry is not stored and the picture not reloaded from its stored file at the end.
/// `fitToPage`: the picture editor's "Tilpas til Side" runs on it.
bool CreateImageObject(const QString &file, bool skipStore, bool fitToPage);
/// Gives an image object a new picture, keeping its height.
void ReplaceImageObjectFile(QWidget *image, const QString &file);
/// Save the picture to a temporary file of that extension and make an image object of it.
bool CreateImageObjectFromBitmap(const QImage &bitmap, const QString &extension);
bool CreateImageObjectFromPng(const core::pictures::PngPicture &png, const QString &extension);
/// CreateImageObjectFromPng(".png") of a picture given as its pixels: a drawn or cut picture
/// stores the same file without being turned into a PNG picture and back.
bool CreateImageObjectFromPngPixels(const QImage &picture);
/// An image object from the clipboard's picture.
bool PasteClipboardImageObject();
/// An image object that looks like the text field, at its picture's natural size.
bool ConvertTextFieldToImage(QWidget *field);
/// An empty speech bubble or text label from the label editor.
QWidget *CreateLabelObject();
/// Mirrors the tail of the selected speech bubble and draws its picture anew.
void FlipSpeechBubble();

} // namespace quorelle::editor
