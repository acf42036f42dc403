#include "draft.h"

#include "content_filter.h"
#include "limits.h"
#include "refusal.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <deque>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace cpdf
{

namespace
{

// The XObject names of one resource scope: those that are images, and those
// that are anything else (forms mostly).
struct Names {
    ImageNames images;
    ImageNames others;
};
using NamesPtr = std::shared_ptr<Names>;

bool isImage(QPDFObjectHandle object)
{
    return object.isStream() && object.getDict().getKey("/Subtype").isNameAndEquals("/Image");
}

bool isForm(QPDFObjectHandle object)
{
    return object.isStream() && object.getDict().getKey("/Subtype").isNameAndEquals("/Form");
}

// Collects decoded stream data, refusing more than the content limit.
class Collector : public Pipeline
{
public:
    explicit Collector(std::string& data) : Pipeline("content collector", nullptr), m_data(data)
    {
    }
    void write(unsigned char const* bytes, std::size_t length) override
    {
        if (m_data.size() + length > limits::contentBytes) {
            m_overflow = true;
            // The library turns this into a failed read; overflowed() says why.
            throw std::length_error("content too large");
        }
        try {
            m_data.append(reinterpret_cast<const char*>(bytes), length);
        } catch (const std::bad_alloc&) {
            m_outOfMemory = true;
            throw;
        }
    }
    void finish() override {}
    bool overflowed() const { return m_overflow; }
    bool outOfMemory() const { return m_outOfMemory; }

private:
    std::string& m_data;
    bool m_overflow = false;
    bool m_outOfMemory = false;
};

[[noreturn]] void refuseLargeTotal()
{
    throw Refusal("The PDF holds more than " + std::to_string(limits::totalContentBytes >> 20) +
                  " MB of drawing instructions in all, more than the tool accepts.");
}

[[noreturn]] void refuseLargeContent()
{
    throw Refusal("A page or form holds more than " +
                  std::to_string(limits::contentBytes >> 20) +
                  " MB of drawing instructions, more than the tool accepts.");
}

// The decoded content of the parts, joined as one stream; false when a part
// uses a filter that cannot be decoded (then it is left as it is).
bool decodeContent(const std::vector<QPDFObjectHandle>& parts, std::string& data)
{
    data.clear();
    for (QPDFObjectHandle part : parts) {
        if (!data.empty())
            data += '\n';
        Collector collector(data);
        bool filtered = false;
        const bool hasFilter = !part.getDict().getKey("/Filter").isNull();
        // What cannot be read whole is passed on as far as it could be read.
        part.pipeStreamData(&collector, &filtered, 0, qpdf_dl_specialized, true, false);
        if (collector.overflowed())
            refuseLargeContent();
        if (collector.outOfMemory())
            throw std::bad_alloc();
        if (hasFilter && !filtered)
            return false;
    }
    return true;
}

// Writes the parts' content without images when the file is written.
class ImageFreeContent : public QPDFObjectHandle::StreamDataProvider
{
public:
    ImageFreeContent(std::vector<QPDFObjectHandle> parts, NamesPtr images)
        : m_parts(std::move(parts)), m_images(std::move(images))
    {
    }
    void provideStreamData(QPDFObjGen const&, Pipeline* out) override
    {
        std::string data;
        decodeContent(m_parts, data);
        writeWithoutImages(data, m_images->images, *out);
        out->finish();
    }

private:
    std::vector<QPDFObjectHandle> m_parts;
    NamesPtr m_images;
};

// The parser drops what is nested too deeply; a copy without it would not be
// the document.
void refuseDeepNesting(QPDF& pdf)
{
    for (const QPDFExc& warning : pdf.getWarnings()) {
        if (warning.getMessageDetail().find("deeply nested") != std::string::npos)
            throw Refusal("The PDF holds data nested more than " +
                          std::to_string(limits::nesting) +
                          " levels deep, more than the tool accepts.");
    }
}

void checkPageTree(QPDF& pdf)
{
    QPDFObjectHandle root = pdf.getRoot();
    if (!root.isDictionary() || !root.getKey("/Pages").isDictionary())
        throw Refusal("The input PDF has no readable pages (its page list is missing).");
    std::vector<std::pair<QPDFObjectHandle, int>> stack{{root.getKey("/Pages"), 1}};
    std::set<QPDFObjGen> seen;
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        if (depth > limits::treeDepth)
            throw Refusal("The PDF's page list is nested more than " +
                          std::to_string(limits::treeDepth) +
                          " levels deep, more than the tool accepts.");
        if (node.isIndirect() && !seen.insert(node.getObjGen()).second)
            continue;
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (!kids.isArray())
            continue;
        for (QPDFObjectHandle kid : kids.aitems()) {
            if (!kid.isDictionary()) {
                refuseDeepNesting(pdf);
                throw Refusal("A page of the input PDF is missing or cannot be read.");
            }
            stack.emplace_back(kid, depth + 1);
        }
    }
}

class Draft
{
public:
    explicit Draft(QPDF& pdf) : m_pdf(pdf) {}
    void run();

private:
    // One content to rewrite if it draws images: a stream rewritten in place,
    // or the several streams of pages' /Contents joined into one. Pages
    // listing the same streams share one job, so the content is read once.
    struct Job {
        std::vector<QPDFObjectHandle> parts;
        NamesPtr images;
        // Whether further callers' image names join this content's: for
        // forms without resources and content shared by several pages.
        bool mergeNames = false;
        // The pages whose /Contents array this joins.
        std::vector<QPDFObjectHandle> pages;
    };

    NamesPtr scopeNames(QPDFObjectHandle resources);
    void keepType3Images(QPDFObjectHandle font);
    void addGlyphXObjects(QPDFObjectHandle font, ImageNames& names);
    void keepImage(QPDFObjectHandle image);
    void addJob(std::vector<QPDFObjectHandle> parts, const NamesPtr& images, bool mergeNames,
                QPDFObjectHandle page = {});
    void mergeNames(Names& into, const Names& from);
    bool decode(const std::vector<QPDFObjectHandle>& parts, std::string& data);
    void countDecoded(std::size_t bytes);
    QPDFObjectHandle emptyForm();
    void enqueueForm(QPDFObjectHandle stream, const NamesPtr& callerImages);
    void processForms();
    void visitPage(QPDFObjectHandle page);
    void visitAppearances(QPDFObjectHandle annotationOrField);
    void visitFormFields();
    void rewriteJobs();
    void dropImages();

    QPDF& m_pdf;
    std::map<QPDFObjGen, NamesPtr> m_scopes;
    std::vector<Job> m_jobs;
    std::map<std::vector<QPDFObjGen>, std::size_t> m_partJobs;
    // Names that are images in one scope and something else in another
    // drawing the same content: their Do stays, and draws an empty form.
    std::set<std::string> m_disagreeing;
    QPDFObjectHandle m_emptyForm;
    std::size_t m_decoded = 0;
    std::deque<std::pair<QPDFObjectHandle, NamesPtr>> m_pendingForms;
    std::vector<QPDFObjectHandle> m_xobjectDicts;
    std::set<QPDFObjGen> m_keptImages;
    std::set<QPDFObjGen> m_type3Fonts;
    std::map<QPDFObjGen, ImageNames> m_glyphXObjects;
    NamesPtr m_fieldImages = std::make_shared<Names>();
};

void Draft::run()
{
    QPDFObjectHandle acroForm = m_pdf.getRoot().getKey("/AcroForm");
    if (acroForm.isDictionary())
        m_fieldImages = scopeNames(acroForm.getKey("/DR"));
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(m_pdf).getAllPages()) {
        visitPage(page.getObjectHandle());
        processForms();
    }
    visitFormFields();
    processForms();
    rewriteJobs();
    // Only now: the jobs above looked the images up by name.
    dropImages();
    // Every object has been read by now.
    refuseDeepNesting(m_pdf);
}

NamesPtr Draft::scopeNames(QPDFObjectHandle resources)
{
    static const NamesPtr none = std::make_shared<Names>();
    if (!resources.isDictionary())
        return none;
    const bool shared = resources.isIndirect();
    if (shared) {
        const auto known = m_scopes.find(resources.getObjGen());
        if (known != m_scopes.end())
            return known->second;
    }
    auto names = std::make_shared<Names>();
    if (shared)
        m_scopes.emplace(resources.getObjGen(), names);

    // Glyphs of a Type3 font without resources of its own draw from this
    // scope's: the images they draw are characters and stay.
    ImageNames glyphImages;
    QPDFObjectHandle fonts = resources.getKey("/Font");
    if (fonts.isDictionary()) {
        for (auto [key, font] : fonts.ditems()) {
            if (!font.isDictionary() || !font.getKey("/Subtype").isNameAndEquals("/Type3"))
                continue;
            if (font.getKey("/Resources").isDictionary())
                keepType3Images(font);
            else
                addGlyphXObjects(font, glyphImages);
        }
    }
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    if (xobjects.isDictionary()) {
        bool hasImages = false;
        for (auto [key, xobject] : xobjects.ditems()) {
            if (isImage(xobject) && glyphImages.count(key) != 0) {
                keepImage(xobject);
            } else if (isImage(xobject)) {
                names->images.insert(key);
                hasImages = true;
            } else {
                names->others.insert(key);
                if (isForm(xobject))
                    enqueueForm(xobject, names);
            }
        }
        if (hasImages)
            m_xobjectDicts.push_back(xobjects);
    }
    QPDFObjectHandle patterns = resources.getKey("/Pattern");
    if (patterns.isDictionary()) {
        for (auto [key, pattern] : patterns.ditems()) {
            // Tiling patterns draw content; shading patterns do not.
            if (pattern.isStream() && pattern.getDict().getKey("/PatternType").isInteger() &&
                pattern.getDict().getKey("/PatternType").getIntValue() == 1)
                enqueueForm(pattern, names);
        }
    }
    QPDFObjectHandle states = resources.getKey("/ExtGState");
    if (states.isDictionary()) {
        for (auto [key, state] : states.ditems()) {
            if (!state.isDictionary())
                continue;
            QPDFObjectHandle softMask = state.getKey("/SMask");
            if (softMask.isDictionary() && softMask.getKey("/G").isStream())
                enqueueForm(softMask.getKey("/G"), names);
        }
    }
    return names;
}

void Draft::keepImage(QPDFObjectHandle image)
{
    m_keptImages.insert(image.getObjGen());
    for (const char* key : {"/SMask", "/Mask"}) {
        QPDFObjectHandle mask = image.getDict().getKey(key);
        if (mask.isStream())
            m_keptImages.insert(mask.getObjGen());
    }
}

// Glyphs are text even when drawn as pictures: what they draw stays.
void Draft::keepType3Images(QPDFObjectHandle font)
{
    if (font.isIndirect() && !m_type3Fonts.insert(font.getObjGen()).second)
        return;
    std::vector<QPDFObjectHandle> scopes{font.getKey("/Resources")};
    std::set<QPDFObjGen> seenForms;
    while (!scopes.empty()) {
        QPDFObjectHandle resources = scopes.back();
        scopes.pop_back();
        if (!resources.isDictionary())
            continue;
        QPDFObjectHandle xobjects = resources.getKey("/XObject");
        if (!xobjects.isDictionary())
            continue;
        for (auto [key, xobject] : xobjects.ditems()) {
            if (isImage(xobject))
                keepImage(xobject);
            else if (isForm(xobject) && seenForms.insert(xobject.getObjGen()).second)
                scopes.push_back(xobject.getDict().getKey("/Resources"));
        }
    }
}

void Draft::addGlyphXObjects(QPDFObjectHandle font, ImageNames& names)
{
    // A font used on many pages is read once.
    const auto known = font.isIndirect() ? m_glyphXObjects.find(font.getObjGen())
                                         : m_glyphXObjects.end();
    if (known != m_glyphXObjects.end()) {
        names.insert(known->second.begin(), known->second.end());
        return;
    }
    ImageNames drawn;
    QPDFObjectHandle glyphs = font.getKey("/CharProcs");
    std::string data;
    if (glyphs.isDictionary()) {
        for (auto [name, glyph] : glyphs.ditems()) {
            if (glyph.isStream() && decode({glyph}, data)) {
                const ImageNames invoked = invokedXObjects(data);
                drawn.insert(invoked.begin(), invoked.end());
            }
        }
    }
    names.insert(drawn.begin(), drawn.end());
    if (font.isIndirect())
        m_glyphXObjects.emplace(font.getObjGen(), std::move(drawn));
}

void Draft::addJob(std::vector<QPDFObjectHandle> parts, const NamesPtr& images, bool mergeNames,
                   QPDFObjectHandle page)
{
    std::vector<QPDFObjGen> key;
    for (QPDFObjectHandle& part : parts)
        key.push_back(part.getObjGen());
    const auto [at, added] = m_partJobs.emplace(std::move(key), m_jobs.size());
    if (added) {
        Job job;
        job.parts = std::move(parts);
        job.images = mergeNames ? std::make_shared<Names>(*images) : images;
        job.mergeNames = mergeNames;
        if (page.isInitialized())
            job.pages.push_back(page);
        m_jobs.push_back(std::move(job));
        return;
    }
    Job& job = m_jobs[at->second];
    if (page.isInitialized())
        job.pages.push_back(page);
    if (job.mergeNames && job.images != images)
        this->mergeNames(*job.images, *images);
}

// A name is removed from shared content only while every scope drawing it
// agrees the name is an image; otherwise removing it would erase what the
// other scopes draw under that name.
void Draft::mergeNames(Names& into, const Names& from)
{
    for (const std::string& name : from.images) {
        if (into.others.count(name) != 0)
            m_disagreeing.insert(name);
        else
            into.images.insert(name);
    }
    for (const std::string& name : from.others) {
        if (into.images.erase(name) != 0)
            m_disagreeing.insert(name);
        into.others.insert(name);
    }
}

// Decodes, counting what the whole file has decoded so far: parts listed by
// many pages or forms cannot make the tool read without end.
bool Draft::decode(const std::vector<QPDFObjectHandle>& parts, std::string& data)
{
    const bool decoded = decodeContent(parts, data);
    countDecoded(data.size());
    return decoded;
}

void Draft::countDecoded(std::size_t bytes)
{
    m_decoded += bytes;
    if (m_decoded > limits::totalContentBytes)
        refuseLargeTotal();
}

QPDFObjectHandle Draft::emptyForm()
{
    if (!m_emptyForm.isInitialized()) {
        m_emptyForm = QPDFObjectHandle::newStream(&m_pdf, std::string());
        m_emptyForm.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        m_emptyForm.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
        m_emptyForm.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 0 0]"));
    }
    return m_emptyForm;
}

void Draft::enqueueForm(QPDFObjectHandle stream, const NamesPtr& callerImages)
{
    m_pendingForms.emplace_back(stream, callerImages);
}

// Forms reach further forms; a queue instead of recursion, and each form
// taken once, so neither depth nor loops among forms matter.
void Draft::processForms()
{
    while (!m_pendingForms.empty()) {
        auto [stream, callerImages] = m_pendingForms.front();
        m_pendingForms.pop_front();
        const auto known = m_partJobs.find({stream.getObjGen()});
        if (known != m_partJobs.end()) {
            addJob({stream}, callerImages, m_jobs[known->second].mergeNames);
            continue;
        }
        // A form without resources of its own uses its caller's.
        QPDFObjectHandle resources = stream.getDict().getKey("/Resources");
        if (resources.isDictionary())
            addJob({stream}, scopeNames(resources), false);
        else
            addJob({stream}, callerImages, true);
    }
}

void Draft::visitPage(QPDFObjectHandle page)
{
    const NamesPtr images =
        scopeNames(QPDFPageObjectHelper(page).getAttribute("/Resources", false));
    QPDFObjectHandle contents = page.getKey("/Contents");
    // Content shared by pages of different resources answers to all of them.
    if (contents.isStream()) {
        addJob({contents}, images, true);
    } else if (contents.isArray()) {
        std::vector<QPDFObjectHandle> parts;
        for (QPDFObjectHandle part : contents.aitems()) {
            if (part.isStream())
                parts.push_back(part);
        }
        if (parts.size() == 1)
            addJob(std::move(parts), images, true);
        else if (!parts.empty())
            addJob(std::move(parts), images, true, page);
    }
    // A thumbnail is a picture of the page.
    if (page.hasKey("/Thumb"))
        page.removeKey("/Thumb");
    QPDFObjectHandle annotations = page.getKey("/Annots");
    if (annotations.isArray()) {
        for (QPDFObjectHandle annotation : annotations.aitems()) {
            if (annotation.isDictionary())
                visitAppearances(annotation);
        }
    }
}

void Draft::visitAppearances(QPDFObjectHandle annotationOrField)
{
    // Appearance streams without resources of their own use the form's.
    QPDFObjectHandle appearances = annotationOrField.getKey("/AP");
    if (appearances.isDictionary()) {
        for (const char* kind : {"/N", "/R", "/D"}) {
            QPDFObjectHandle appearance = appearances.getKey(kind);
            if (appearance.isStream()) {
                enqueueForm(appearance, m_fieldImages);
            } else if (appearance.isDictionary()) {
                for (auto [state, stream] : appearance.ditems()) {
                    if (stream.isStream())
                        enqueueForm(stream, m_fieldImages);
                }
            }
        }
    }
    // Icons of push buttons.
    QPDFObjectHandle characteristics = annotationOrField.getKey("/MK");
    if (characteristics.isDictionary()) {
        for (const char* icon : {"/I", "/RI", "/IX"}) {
            QPDFObjectHandle stream = characteristics.getKey(icon);
            if (stream.isStream())
                enqueueForm(stream, m_fieldImages);
        }
    }
}

// Fields whose widgets are on no page still carry appearances.
void Draft::visitFormFields()
{
    QPDFObjectHandle acroForm = m_pdf.getRoot().getKey("/AcroForm");
    if (!acroForm.isDictionary() || !acroForm.getKey("/Fields").isArray())
        return;
    std::vector<std::pair<QPDFObjectHandle, int>> stack;
    for (QPDFObjectHandle field : acroForm.getKey("/Fields").aitems())
        stack.emplace_back(field, 1);
    std::set<QPDFObjGen> seen;
    while (!stack.empty()) {
        auto [field, depth] = stack.back();
        stack.pop_back();
        if (!field.isDictionary() || depth > limits::treeDepth)
            continue;
        if (field.isIndirect() && !seen.insert(field.getObjGen()).second)
            continue;
        visitAppearances(field);
        QPDFObjectHandle kids = field.getKey("/Kids");
        if (kids.isArray()) {
            for (QPDFObjectHandle kid : kids.aitems())
                stack.emplace_back(kid, depth + 1);
        }
    }
}

void Draft::rewriteJobs()
{
    std::string data;
    // Joined contents first: they read their parts as the file has them,
    // before a part rewritten in place for other callers changes.
    for (const bool joined : {true, false}) {
        for (Job& job : m_jobs) {
            if (job.pages.empty() == joined)
                continue;
            if (!decode(job.parts, data) || !mayDrawImages(data, job.images->images))
                continue;
            // Read once more while the file is written.
            countDecoded(data.size());
            QPDFObjectHandle none = QPDFObjectHandle::newNull();
            if (joined) {
                std::vector<QPDFObjectHandle> originals;
                for (QPDFObjectHandle& part : job.parts)
                    originals.push_back(part.copyStream());
                QPDFObjectHandle stream = QPDFObjectHandle::newStream(&m_pdf);
                stream.replaceStreamData(
                    std::make_shared<ImageFreeContent>(std::move(originals), job.images), none,
                    none);
                for (QPDFObjectHandle& page : job.pages)
                    page.replaceKey("/Contents", stream);
            } else {
                // The copy keeps the original data to read from while writing.
                QPDFObjectHandle stream = job.parts.front();
                QPDFObjectHandle original = stream.copyStream();
                stream.replaceStreamData(
                    std::make_shared<ImageFreeContent>(std::vector{original}, job.images), none,
                    none);
            }
        }
    }
    data.clear();
    data.shrink_to_fit();
}

void Draft::dropImages()
{
    for (QPDFObjectHandle& xobjects : m_xobjectDicts) {
        for (const std::string& key : xobjects.getKeys()) {
            QPDFObjectHandle xobject = xobjects.getKey(key);
            if (!isImage(xobject) || m_keptImages.count(xobject.getObjGen()) != 0)
                continue;
            if (m_disagreeing.count(key) != 0)
                xobjects.replaceKey(key, emptyForm());
            else
                xobjects.removeKey(key);
        }
    }
    // Whatever else still refers to an image (alternates, masks, private
    // data) now refers to nothing, so no image is written.
    for (QPDFObjectHandle object : m_pdf.getAllObjects()) {
        if (isImage(object) && m_keptImages.count(object.getObjGen()) == 0)
            m_pdf.replaceObject(object.getObjGen(), QPDFObjectHandle::newNull());
    }
}

} // namespace

void prepareDraft(QPDF& pdf)
{
    Draft(pdf).run();
}

void checkPages(QPDF& pdf)
{
    checkPageTree(pdf);
}

} // namespace cpdf
