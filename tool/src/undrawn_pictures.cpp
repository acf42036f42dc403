#include "undrawn_pictures.h"

#include "expat_parser.h"
#include "xfa_filter.h"
#include "xmp_filter.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cpdf
{

namespace
{

// What stands in for metadata that names pictures but cannot be read as
// XML, so that it cannot be cut exactly: a valid packet without properties.
constexpr char emptyPacket[] =
    "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
    "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/>"
    "</x:xmpmeta>\n<?xpacket end=\"w\"?>";

bool isMetadata(QPDFObjectHandle dictionary)
{
    return dictionary.getKey("/Type").isNameAndEquals("/Metadata") ||
           dictionary.getKey("/Subtype").isNameAndEquals("/XML");
}

void replaceData(QPDFObjectHandle stream, const std::string& data)
{
    // Stored as text again, as the standard advises for metadata.
    stream.replaceStreamData(data, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
}

// Collects a metadata packet up to a bound no real packet comes near.
class PacketCollector : public Pipeline
{
public:
    static constexpr std::size_t Limit = std::size_t(64) << 20;
    explicit PacketCollector(std::string& data) : Pipeline("metadata", nullptr), m_data(data) {}
    void write(unsigned char const* bytes, std::size_t length) override
    {
        if (m_data.size() + length > Limit) {
            m_overflow = true;
            throw std::length_error("metadata too large");
        }
        m_data.append(reinterpret_cast<const char*>(bytes), length);
    }
    void finish() override {}
    bool overflowed() const { return m_overflow; }

private:
    std::string& m_data;
    bool m_overflow = false;
};

void removeXmpPictures(QPDFObjectHandle stream)
{
    std::string packet;
    PacketCollector collector(packet);
    bool filtered = false;
    stream.pipeStreamData(&collector, &filtered, 0, qpdf_dl_generalized, true, false);
    if (collector.overflowed()) {
        // Too large to read: whatever it holds goes.
        replaceData(stream, emptyPacket);
        return;
    }
    // Filters that cannot be decoded: it cannot be read, so not cut.
    if (!filtered || !xmpMayHoldPictures(packet))
        return;
    std::optional<std::string> cut;
    try {
        cut = xmpWithoutPictures(packet);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        replaceData(stream, emptyPacket);
        return;
    }
    if (cut)
        replaceData(stream, *cut);
}

// The decoded data, or nullopt when it cannot be decoded within bounds.
std::optional<std::string> decoded(QPDFObjectHandle stream)
{
    std::string data;
    PacketCollector collector(data);
    bool filtered = false;
    const bool hasFilter = !stream.getDict().getKey("/Filter").isNull();
    stream.pipeStreamData(&collector, &filtered, 0, qpdf_dl_generalized, true, false);
    if (collector.overflowed() || (hasFilter && !filtered))
        return std::nullopt;
    return data;
}

// The pictures of an XFA form (images of its template, image data of its
// fields) are emptied; the XML, split over several streams, is read whole.
void removeXfaPictures(QPDF& pdf)
{
    QPDFObjectHandle acroForm = pdf.getRoot().getKey("/AcroForm");
    if (!acroForm.isDictionary())
        return;
    QPDFObjectHandle xfa = acroForm.getKey("/XFA");
    std::vector<QPDFObjectHandle> streams;
    if (xfa.isStream()) {
        streams.push_back(xfa);
    } else if (xfa.isArray()) {
        for (QPDFObjectHandle item : xfa.aitems()) {
            if (item.isStream())
                streams.push_back(item);
        }
    }
    std::string xml;
    std::vector<std::size_t> starts;
    for (QPDFObjectHandle& stream : streams) {
        const std::optional<std::string> data = decoded(stream);
        if (!data)
            return; // cannot be read, so not cut
        starts.push_back(xml.size());
        xml += *data;
    }
    starts.push_back(xml.size());
    if (xml.find("image") == std::string::npos)
        return;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    try {
        ranges = xfaPictureRanges(xml);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return; // not well-formed: left as it is
    }
    if (ranges.empty())
        return;
    std::sort(ranges.begin(), ranges.end());
    std::vector<bool> cut(xml.size(), false);
    for (const auto& [from, to] : ranges)
        std::fill(cut.begin() + std::ptrdiff_t(from), cut.begin() + std::ptrdiff_t(to), true);
    std::vector<std::string> parts(streams.size());
    std::string joined;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        for (std::size_t at = starts[i]; at < starts[i + 1]; ++at) {
            if (!cut[at])
                parts[i] += xml[at];
        }
        joined += parts[i];
    }
    try {
        ExpatParser check;
        check.parse(joined);
    } catch (const std::exception&) {
        return;
    }
    for (std::size_t i = 0; i < streams.size(); ++i) {
        if (parts[i].size() != starts[i + 1] - starts[i])
            streams[i].replaceStreamData(parts[i], QPDFObjectHandle::newNull(),
                                         QPDFObjectHandle::newNull());
    }
}

} // namespace

void removeUndrawnPictures(QPDF& pdf)
{
    removeXfaPictures(pdf);
    // The streams only this entry reaches are no longer written.
    QPDFObjectHandle trailer = pdf.getTrailer();
    if (trailer.hasKey("/AdditionalStreams"))
        trailer.removeKey("/AdditionalStreams");
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        QPDFObjectHandle dictionary = object.isStream() ? object.getDict() : object;
        if (!dictionary.isDictionary())
            continue;
        // Private data may hold the whole editable artwork.
        if (dictionary.hasKey("/PieceInfo"))
            dictionary.removeKey("/PieceInfo");
        if (object.isStream() && isMetadata(dictionary))
            removeXmpPictures(object);
    }
}

} // namespace cpdf
