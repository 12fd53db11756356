/*
 * Answers sound-file requests with fixed results: loading, saving, appending and joining fail, a
 * slice is an empty store, and peak level and length are zero. The format is what a store really
 * keeps, set through `convert` or `setFormat`.
 */
#include "media/wave_store.h"

// Bodies to come with the sound-file layer; until then every store is empty.
namespace quorelle::media {

bool WaveStore::load(const QString &, QString *error)
{
    // The caller may pass null when it wants no reason.
    if (error)
        *error = QStringLiteral("not available");
    return false;
}
bool WaveStore::save(const QString &, QString *) const { return false; }
bool WaveStore::convert(const PcmFormat &format, QString *)
{
    m_format = format;
    return true;
}
WaveStore WaveStore::slice(int, int) const { return WaveStore(); }
int WaveStore::peakLevel() const { return 0; }
int WaveStore::lengthMs() const { return 0; }
bool WaveStore::isEmpty() const { return m_samples.isEmpty(); }
void WaveStore::clear() { m_samples.clear(); }
PcmFormat WaveStore::format() const { return m_format; }
void WaveStore::setFormat(const PcmFormat &format)
{
    // Unlike `convert`, this drops the samples too, so none stay behind under a format they were
    // not stored with.
    m_format = format;
    m_samples.clear();
}
void WaveStore::appendSilence(int) {}
bool WaveStore::append(const WaveStore &, QString *) { return false; }

bool JoinWaveFiles(const QString &, const QStringList &, int, const PcmFormat *, QString *error)
{
    if (error)
        *error = QStringLiteral("not available");
    return false;
}

} // namespace quorelle::media
