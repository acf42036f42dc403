#include "undrawn_pictures.h"

#include "decode_budget.h"
#include "decoded_content.h"
#include "expat_parser.h"
#include "limits.h"
#include "picture_data.h"
#include "xfa_filter.h"
#include "xmp_filter.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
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
    forgetDecoded(stream.getObjGen());
    // Stored as text again, as the standard advises for metadata.
    stream.replaceStreamData(data, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
}

// Whether text that cannot be read as XML may still hold pictures.
bool namesOrHoldsPictures(std::string_view text)
{
    return xmpMayHoldPictures(text) || holdsPicture(text);
}

void removeXmpPictures(QPDFObjectHandle stream)
{
    const DecodedData decoded = decodeCounted(stream, limits::metadataBytes);
    if (decoded.tooLarge) {
        // Too large to read: whatever it holds goes.
        replaceData(stream, emptyPacket);
        return;
    }
    if (!decoded.readable) {
        // Filters that cannot be decoded: the packet cannot be cut, and goes
        // when its bytes as they are show pictures.
        const std::shared_ptr<Buffer> raw = stream.getRawStreamData();
        if (holdsPicture(
                std::string_view(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize())))
            replaceData(stream, emptyPacket);
        return;
    }
    const std::optional<std::string> text = xmlAsUtf8(decoded.data);
    if (!text) {
        if (namesOrHoldsPictures(decoded.data))
            replaceData(stream, emptyPacket);
        return;
    }
    // Namespaces may be spelled with character references, and pictures may
    // sit in entities: the image namespace is matched after parsing, and a
    // packet with a document type declaration is not read.
    const bool converted = *text != decoded.data;
    if (!converted && !namesOrHoldsPictures(*text) && text->find("<!") == std::string::npos)
        return;
    std::string result;
    try {
        const std::optional<std::string> cut = xmpWithoutPictures(*text);
        result = cut ? *cut : *text;
        // Picture data outside the image namespace (a custom property).
        if (holdsPicture(result)) {
            result = withoutPictures(result);
            ExpatParser check;
            check.parse(result);
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        if (converted || namesOrHoldsPictures(*text) ||
            text->find("<!DOCTYPE") != std::string::npos)
            replaceData(stream, emptyPacket);
        return;
    }
    if (converted || result != *text)
        replaceData(stream, result);
}

// The XFA form's XML split over several streams (packets): each is read on
// its own inside the root element the first opens, so that one damaged
// packet leaves the others to be cut exactly; a damaged one has its picture
// data cut by signature.
class XfaForm
{
public:
    explicit XfaForm(QPDFObjectHandle xfa);
    void removePictures();

private:
    void removeFromPacket(QPDFObjectHandle stream, const std::string& wrapperStart,
                          const std::string& wrapperEnd);
    void cutBySignature(QPDFObjectHandle stream);

    std::vector<QPDFObjectHandle> m_streams;
};

XfaForm::XfaForm(QPDFObjectHandle xfa)
{
    std::set<QPDFObjGen> seen;
    const auto add = [&](QPDFObjectHandle stream) {
        // A stream named many times is read once.
        if (stream.isStream() && (!stream.isIndirect() || seen.insert(stream.getObjGen()).second))
            m_streams.push_back(stream);
    };
    if (xfa.isStream()) {
        add(xfa);
    } else if (xfa.isArray()) {
        for (QPDFObjectHandle item : xfa.aitems())
            add(item);
    }
}

// The qualified name of the first element the text opens, or empty.
std::string rootName(std::string_view text)
{
    for (std::size_t at = text.find('<'); at != std::string_view::npos;
         at = text.find('<', at + 1)) {
        if (at + 1 >= text.size() || text[at + 1] == '?' || text[at + 1] == '!' ||
            text[at + 1] == '/')
            continue;
        const std::size_t end = text.find_first_of(" \t\r\n/>", at + 1);
        if (end == std::string_view::npos)
            return {};
        return std::string(text.substr(at + 1, end - at - 1));
    }
    return {};
}

void XfaForm::removePictures()
{
    if (m_streams.size() == 1) {
        removeFromPacket(m_streams.front(), {}, {});
        return;
    }
    // The first packet opens the root element (<xdp:xdp ...>), the last
    // closes it; those between are its children.
    std::string wrapperStart;
    std::string wrapperEnd;
    if (!m_streams.empty()) {
        const DecodedData first = decodeCounted(m_streams.front(), limits::metadataBytes);
        const std::string root = first.readable ? rootName(first.data) : std::string();
        if (!root.empty() && first.data.find("</" + root) == std::string::npos) {
            wrapperStart = first.data;
            wrapperEnd = "</" + root + ">";
        }
    }
    for (std::size_t i = 0; i < m_streams.size(); ++i) {
        if (i == 0 && !wrapperStart.empty())
            cutBySignature(m_streams[i]);
        else
            removeFromPacket(m_streams[i], wrapperStart, wrapperEnd);
    }
}

void XfaForm::cutBySignature(QPDFObjectHandle stream)
{
    const DecodedData decoded = decodeCounted(stream, limits::metadataBytes);
    if (decoded.readable && holdsPicture(decoded.data)) {
        forgetDecoded(stream.getObjGen());
        stream.replaceStreamData(withoutPictures(decoded.data), QPDFObjectHandle::newNull(),
                                 QPDFObjectHandle::newNull());
    }
}

void XfaForm::removeFromPacket(QPDFObjectHandle stream, const std::string& wrapperStart,
                               const std::string& wrapperEnd)
{
    const DecodedData decoded = decodeCounted(stream, limits::metadataBytes);
    // Not decodable within bounds: its pictures cannot be cut.
    if (!decoded.readable)
        return;
    const std::string& packet = decoded.data;
    const std::size_t text = packet.find_first_not_of(" \t\r\n");
    // The packet that closes the root holds nothing of its own.
    if (!wrapperEnd.empty() && text != std::string::npos && packet.compare(text, 2, "</") == 0) {
        cutBySignature(stream);
        return;
    }
    std::string cut;
    try {
        const std::string whole = wrapperStart + packet + wrapperEnd;
        std::vector<std::pair<std::size_t, std::size_t>> ranges = xfaPictureRanges(whole);
        std::sort(ranges.begin(), ranges.end());
        std::size_t next = wrapperStart.size();
        const std::size_t end = wrapperStart.size() + packet.size();
        for (const auto& [from, to] : ranges) {
            if (from < next || to > end)
                continue;
            cut.append(whole, next, from - next);
            next = to;
        }
        cut.append(whole, next, end - next);
        // Picture data the elements do not tell of (data without contentType).
        if (holdsPicture(cut))
            cut = withoutPictures(cut);
        ExpatParser check;
        check.parse(wrapperStart + cut + wrapperEnd);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        // Damaged: cut by signature.
        cut = withoutPictures(packet);
    }
    if (cut != packet) {
        forgetDecoded(stream.getObjGen());
        stream.replaceStreamData(cut, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    }
}

// The pictures of an XFA form (images of its template, image data of its
// fields) are emptied.
void removeXfaPictures(QPDF& pdf)
{
    QPDFObjectHandle acroForm = pdf.getRoot().getKey("/AcroForm");
    if (!acroForm.isDictionary())
        return;
    XfaForm(acroForm.getKey("/XFA")).removePictures();
}

// Walks every object, and every dictionary and array written in place in
// one: private data and thumbnails go wherever they stand, metadata is read
// by its key, and any other stream or string holding picture data loses it.
// Kept as they are: attachments, font programs, Type3 glyphs, ICC profiles,
// content (its images are the drafting's), and what encryption and
// signatures need.
class PictureSweep
{
public:
    explicit PictureSweep(QPDF& pdf) : m_pdf(pdf) {}
    void run();

private:
    void visit(QPDFObjectHandle object);
    void keep(QPDFObjectHandle stream)
    {
        if (stream.isStream())
            m_kept.insert(stream.getObjGen());
    }
    void noteKept(const std::map<std::string, QPDFObjectHandle>& entries);
    void readMetadata(QPDFObjectHandle stream);
    std::optional<std::string> cutString(QPDFObjectHandle value) const;
    void sweepStream(QPDFObjectHandle stream);

    QPDF& m_pdf;
    std::set<QPDFObjGen> m_kept;
    std::set<QPDFObjGen> m_metadata;
    std::vector<QPDFObjectHandle> m_streams;
};

void PictureSweep::readMetadata(QPDFObjectHandle stream)
{
    if (stream.isStream() && m_metadata.insert(stream.getObjGen()).second) {
        m_kept.insert(stream.getObjGen());
        removeXmpPictures(stream);
    }
}

// Notes the streams a dictionary (its entries given) names that are to be
// kept.
void PictureSweep::noteKept(const std::map<std::string, QPDFObjectHandle>& entries)
{
    const auto value = [&entries](const char* key) {
        const auto at = entries.find(key);
        return at == entries.end() ? QPDFObjectHandle::newNull() : at->second;
    };
    const auto keepAll = [this](QPDFObjectHandle container) {
        if (container.isDictionary()) {
            for (auto [key, item] : container.ditems())
                keep(item);
        } else if (container.isArray()) {
            for (QPDFObjectHandle item : container.aitems())
                keep(item);
        }
    };
    for (const char* key : {"/FontFile", "/FontFile2", "/FontFile3", "/DestOutputProfile"}) {
        if (entries.count(key) != 0)
            keep(value(key));
    }
    if (entries.count("/EF") != 0)
        keepAll(value("/EF"));
    // Appearances are content, cleaned by the drafting even when they do not
    // say they are forms.
    if (entries.count("/AP") != 0 && value("/AP").isDictionary()) {
        for (auto [kind, appearance] : value("/AP").ditems()) {
            keep(appearance);
            if (appearance.isDictionary())
                keepAll(appearance);
        }
    }
    if (entries.count("/CharProcs") != 0 && value("/Subtype").isNameAndEquals("/Type3"))
        keepAll(value("/CharProcs"));
    if (entries.count("/Contents") != 0 &&
        (value("/Type").isNameAndEquals("/Page") || value("/Type").isNameAndEquals("/Template"))) {
        QPDFObjectHandle contents = value("/Contents");
        keep(contents);
        if (contents.isArray())
            keepAll(contents);
    }
}

std::optional<std::string> PictureSweep::cutString(QPDFObjectHandle value) const
{
    if (!value.isString())
        return std::nullopt;
    const std::string text = value.getStringValue();
    if (!holdsPicture(text))
        return std::nullopt;
    return withoutPictures(text);
}

void PictureSweep::visit(QPDFObjectHandle object)
{
    std::vector<QPDFObjectHandle> pending{object.isStream() ? object.getDict() : object};
    while (!pending.empty()) {
        QPDFObjectHandle item = pending.back();
        pending.pop_back();
        if (item.isArray()) {
            const int count = item.getArrayNItems();
            for (int i = 0; i < count; ++i) {
                QPDFObjectHandle element = item.getArrayItem(i);
                if (element.isIndirect())
                    continue;
                if (element.isArray() || element.isDictionary())
                    pending.push_back(element);
                else if (const std::optional<std::string> cut = cutString(element))
                    item.setArrayItem(i, QPDFObjectHandle::newString(*cut));
                // [/ICCBased profile]
                if (i == 0 && element.isNameAndEquals("/ICCBased") && count > 1)
                    keep(item.getArrayItem(1));
            }
            continue;
        }
        if (!item.isDictionary())
            continue;
        // Read once: looking each key up costs more than the entries do.
        std::map<std::string, QPDFObjectHandle> entries = item.getDictAsMap();
        // Private data may hold the whole editable artwork; a thumbnail is a
        // picture wherever it stands.
        for (const char* key : {"/PieceInfo", "/Thumb"}) {
            if (entries.erase(key) != 0)
                item.removeKey(key);
        }
        // Metadata by its key, whatever its stream says it is.
        const auto metadata = entries.find("/Metadata");
        if (metadata != entries.end())
            readMetadata(metadata->second);
        noteKept(entries);
        // Signatures' bytes are not text.
        if (entries.count("/ByteRange") != 0)
            continue;
        for (auto& [key, value] : entries) {
            if (value.isIndirect())
                continue;
            if (value.isArray() || value.isDictionary())
                pending.push_back(value);
            else if (const std::optional<std::string> cut = cutString(value))
                item.replaceKey(key, QPDFObjectHandle::newString(*cut));
        }
    }
}

void PictureSweep::sweepStream(QPDFObjectHandle stream)
{
    QPDFObjectHandle dictionary = stream.getDict();
    if (m_kept.count(stream.getObjGen()) != 0 || isMetadata(dictionary))
        return;
    QPDFObjectHandle type = dictionary.getKey("/Type");
    QPDFObjectHandle subtype = dictionary.getKey("/Subtype");
    if (type.isNameAndEquals("/EmbeddedFile") || type.isNameAndEquals("/ObjStm") ||
        type.isNameAndEquals("/XRef") || subtype.isNameAndEquals("/Form") ||
        subtype.isNameAndEquals("/Image") || dictionary.hasKey("/PatternType") ||
        dictionary.hasKey("/BBox"))
        return;
    const auto empty = [&stream] {
        forgetDecoded(stream.getObjGen());
        stream.replaceStreamData(std::string(), QPDFObjectHandle::newNull(),
                                 QPDFObjectHandle::newNull());
    };
    // Data compressed as a picture is one, whatever else it is.
    QPDFObjectHandle filter = dictionary.getKey("/Filter");
    std::vector<QPDFObjectHandle> filters;
    if (filter.isArray())
        filters = filter.getArrayAsVector();
    else
        filters.push_back(filter);
    for (QPDFObjectHandle& each : filters) {
        if (each.isNameAndEquals("/DCTDecode") || each.isNameAndEquals("/JPXDecode") ||
            each.isNameAndEquals("/DCT")) {
            empty();
            return;
        }
    }
    const DecodedData decoded = decodeCounted(stream, limits::metadataBytes);
    if (decoded.tooLarge)
        return;
    std::string_view data = decoded.data;
    std::shared_ptr<Buffer> raw;
    if (!decoded.readable) {
        raw = stream.getRawStreamData();
        data = std::string_view(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
    }
    if (holdsPicture(data))
        empty();
}

void PictureSweep::run()
{
    // Encryption's strings are not text either.
    QPDFObjectHandle encryption = m_pdf.getTrailer().getKey("/Encrypt");
    for (QPDFObjectHandle object : m_pdf.getAllObjects()) {
        if (encryption.isIndirect() && object.getObjGen() == encryption.getObjGen())
            continue;
        if (object.isStream()) {
            if (isMetadata(object.getDict()))
                readMetadata(object);
            m_streams.push_back(object);
        } else if (const std::optional<std::string> cut = cutString(object)) {
            m_pdf.replaceObject(object.getObjGen(), QPDFObjectHandle::newString(*cut));
            continue;
        }
        visit(object);
    }
    for (QPDFObjectHandle& stream : m_streams)
        sweepStream(stream);
}

} // namespace

void removeUndrawnPictures(QPDF& pdf)
{
    removeXfaPictures(pdf);
    // The streams only this entry reaches are no longer written.
    QPDFObjectHandle trailer = pdf.getTrailer();
    if (trailer.hasKey("/AdditionalStreams"))
        trailer.removeKey("/AdditionalStreams");
    PictureSweep(pdf).run();
}

} // namespace cpdf
