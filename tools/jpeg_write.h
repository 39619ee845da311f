// Baseline JPEG output through libjpeg, so that any libjpeg decoder reads the result.
#pragma once

#include <QImage>
#include <QString>

// Writes `image` as a baseline (sequential, Huffman) JPEG without chroma subsampling, which
// keeps thin coloured lines and small text sharp. Returns an error text, empty on success.
QString writeBaselineJpeg(const QImage& image, const QString& path, int quality);
