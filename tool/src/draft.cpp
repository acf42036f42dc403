#include "draft.h"

#include "content_filter.h"
#include "decode_budget.h"
#include "decoded_content.h"
#include "limits.h"
#include "refusal.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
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

// An image XObject; one without /Subtype that gives its size is read as an
// image by some readers, and counts as one.
bool isImage(QPDFObjectHandle object)
{
    if (!object.isStream())
        return false;
    QPDFObjectHandle dictionary = object.getDict();
    QPDFObjectHandle subtype = dictionary.getKey("/Subtype");
    return subtype.isNameAndEquals("/Image") ||
           (subtype.isNull() && dictionary.hasKey("/Width") && dictionary.hasKey("/Height"));
}

bool isForm(QPDFObjectHandle object)
{
    return object.isStream() && object.getDict().getKey("/Subtype").isNameAndEquals("/Form");
}

// The decoded content of the parts, joined as one stream; false when a part
// uses a filter that cannot be decoded (then it is left as it is). With
// readable given, every part is read and readable says which decoded.
bool decodeContent(const std::vector<QPDFObjectHandle>& parts, std::string& data,
                   std::vector<bool>* readable = nullptr)
{
    data.clear();
    bool all = true;
    if (readable != nullptr)
        readable->assign(parts.size(), true);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        QPDFObjectHandle part = parts[i];
        if (!data.empty())
            data += '\n';
        const bool hasFilter = !part.getDict().getKey("/Filter").isNull();
        // What cannot be read whole is passed on as far as it could be read.
        const StreamRead how = appendDecoded(part, data);
        if (hasFilter && !how.filtered) {
            if (readable == nullptr)
                return false;
            (*readable)[i] = false;
            all = false;
        }
    }
    return all;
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
            throw Refusal("The PDF holds data nested more than " + std::to_string(limits::nesting) +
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
        // Whether images is this job's own copy (made on the first merge),
        // rather than a scope's, shared.
        bool ownsNames = false;
        // The pages whose /Contents array this joins.
        std::vector<QPDFObjectHandle> pages;
    };

    NamesPtr scopeNames(QPDFObjectHandle resources);
    NamesPtr readScope(QPDFObjectHandle resources);
    std::vector<QPDFObjGen> glyphImages(QPDFObjectHandle font, QPDFObjectHandle resources);
    const ImageNames& glyphXObjects(QPDFObjectHandle font);
    ImageNames readGlyphXObjects(QPDFObjectHandle font);
    void keepImage(QPDFObjGen image);
    void keepSelectedGlyphImages();
    void rewriteJoined(Job& job, const std::vector<bool>& readable);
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
    void visitUndrawn();
    void rewriteJobs();
    void dropImages();

    QPDF& m_pdf;
    std::map<QPDFObjGen, NamesPtr> m_scopes;
    // Direct resource dictionaries by their text: pages with resources of
    // their own that name the same dictionaries share one reading.
    std::map<std::string, NamesPtr> m_directScopes;
    std::set<QPDFObjGen> m_listedXObjectDicts;
    std::vector<Job> m_jobs;
    std::map<std::vector<QPDFObjGen>, std::size_t> m_partJobs;
    // Names that are images in one scope and something else in another
    // drawing the same content: their Do stays, and draws an empty form.
    std::set<std::string> m_disagreeing;
    QPDFObjectHandle m_emptyForm;
    std::deque<std::pair<QPDFObjectHandle, NamesPtr>> m_pendingForms;
    std::vector<QPDFObjectHandle> m_xobjectDicts;
    std::set<QPDFObjGen> m_keptImages;
    std::map<QPDFObjGen, ImageNames> m_glyphXObjects;
    std::deque<ImageNames> m_directGlyphXObjects;
    // The Type3 fonts met, by the name their scope gives them, with the
    // images their glyphs draw: characters, kept when the font is used.
    std::vector<std::pair<std::string, std::vector<QPDFObjGen>>> m_glyphImages;
    // The font names content selects (Tf), and whether some content could
    // not be read for them.
    std::set<std::string> m_selectedFonts;
    bool m_unreadContent = false;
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
    visitUndrawn();
    processForms();
    rewriteJobs();
    // Content is not read again before the file is written.
    stopSharingDecoded();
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
    // Read once per dictionary: for shared ones by object, for direct ones
    // by their text, which names the shared dictionaries inside them. Many
    // pages naming one large XObject dictionary cost its size once.
    if (resources.isIndirect()) {
        const auto [at, added] = m_scopes.emplace(resources.getObjGen(), nullptr);
        if (added)
            at->second = readScope(resources);
        return at->second;
    }
    const auto [at, added] = m_directScopes.emplace(resources.unparse(), nullptr);
    if (added) {
        at->second = readScope(resources);
    } else if (!at->second->images.empty()) {
        // The same names in a dictionary of this page's own: its image
        // entries go too.
        QPDFObjectHandle xobjects = resources.getKey("/XObject");
        if (xobjects.isDictionary() && !xobjects.isIndirect())
            m_xobjectDicts.push_back(xobjects);
    }
    return at->second;
}

NamesPtr Draft::readScope(QPDFObjectHandle resources)
{
    auto names = std::make_shared<Names>();
    QPDFObjectHandle fonts = resources.getKey("/Font");
    if (fonts.isDictionary()) {
        for (auto [key, font] : fonts.ditems()) {
            if (!font.isDictionary() || !font.getKey("/Subtype").isNameAndEquals("/Type3"))
                continue;
            // Glyphs without resources of their own draw from this scope's.
            QPDFObjectHandle own = font.getKey("/Resources");
            std::vector<QPDFObjGen> images =
                glyphImages(font, own.isDictionary() ? own : resources);
            if (!images.empty())
                m_glyphImages.emplace_back(key, std::move(images));
        }
    }
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    if (xobjects.isDictionary()) {
        bool hasImages = false;
        for (auto [key, xobject] : xobjects.ditems()) {
            // Drawn by the page, an image goes even when a glyph draws it
            // too: the glyph keeps the object, not the page's Do.
            if (isImage(xobject)) {
                names->images.insert(key);
                hasImages = true;
            } else {
                names->others.insert(key);
                if (isForm(xobject))
                    enqueueForm(xobject, names);
            }
        }
        if (hasImages &&
            (!xobjects.isIndirect() || m_listedXObjectDicts.insert(xobjects.getObjGen()).second))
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

void Draft::keepImage(QPDFObjGen image)
{
    m_keptImages.insert(image);
}

// The images a Type3 font's glyphs draw from resources (with their masks),
// and every image inside the forms they draw: glyphs are text even when
// drawn as pictures. Only names the glyphs invoke count, so a font that
// shares a page's resources does not keep the page's pictures.
std::vector<QPDFObjGen> Draft::glyphImages(QPDFObjectHandle font, QPDFObjectHandle resources)
{
    std::vector<QPDFObjGen> images;
    const auto add = [&images](QPDFObjectHandle image) {
        images.push_back(image.getObjGen());
        for (const char* key : {"/SMask", "/Mask"}) {
            QPDFObjectHandle mask = image.getDict().getKey(key);
            if (mask.isStream())
                images.push_back(mask.getObjGen());
        }
    };
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    if (!xobjects.isDictionary())
        return images;
    std::vector<QPDFObjectHandle> forms;
    for (const std::string& name : glyphXObjects(font)) {
        QPDFObjectHandle xobject = xobjects.getKey(name);
        if (isImage(xobject))
            add(xobject);
        else if (isForm(xobject))
            forms.push_back(xobject);
    }
    std::set<QPDFObjGen> seenForms;
    while (!forms.empty()) {
        QPDFObjectHandle form = forms.back();
        forms.pop_back();
        if (!seenForms.insert(form.getObjGen()).second)
            continue;
        QPDFObjectHandle inner = form.getDict().getKey("/Resources").getKey("/XObject");
        if (!inner.isDictionary())
            continue;
        for (auto [key, xobject] : inner.ditems()) {
            if (isImage(xobject))
                add(xobject);
            else if (isForm(xobject))
                forms.push_back(xobject);
        }
    }
    return images;
}

// The names the font's glyphs invoke with Do; a font used on many pages is
// read once.
const ImageNames& Draft::glyphXObjects(QPDFObjectHandle font)
{
    static const ImageNames none;
    if (!font.isIndirect()) {
        // Fonts written in place are rare: read each time they are met.
        m_directGlyphXObjects.emplace_back();
        ImageNames& drawn = m_directGlyphXObjects.back();
        drawn = readGlyphXObjects(font);
        return drawn;
    }
    const auto [at, added] = m_glyphXObjects.emplace(font.getObjGen(), none);
    if (added)
        at->second = readGlyphXObjects(font);
    return at->second;
}

ImageNames Draft::readGlyphXObjects(QPDFObjectHandle font)
{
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
    return drawn;
}

// Keeps the glyph images of the Type3 fonts some content selects (Tf) by
// their name (a form may show text in the font its caller selected); with
// content that could not be read, of every font.
void Draft::keepSelectedGlyphImages()
{
    for (const auto& [font, images] : m_glyphImages) {
        if (!m_unreadContent && m_selectedFonts.count(font) == 0)
            continue;
        for (const QPDFObjGen& image : images)
            keepImage(image);
    }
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
        // Shared until another scope's names join: copied only then, so
        // pages drawing with one scope do not each copy its names.
        job.images = images;
        job.mergeNames = mergeNames;
        if (page.isInitialized())
            job.pages.push_back(page);
        m_jobs.push_back(std::move(job));
        return;
    }
    Job& job = m_jobs[at->second];
    if (page.isInitialized())
        job.pages.push_back(page);
    if (job.mergeNames && job.images != images) {
        if (!job.ownsNames) {
            job.images = std::make_shared<Names>(*job.images);
            job.ownsNames = true;
        }
        this->mergeNames(*job.images, *images);
    }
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
    cpdf::countDecoded(bytes);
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

// The values of a name tree, walked without recursion.
std::vector<QPDFObjectHandle> nameTreeValues(QPDFObjectHandle tree)
{
    std::vector<QPDFObjectHandle> values;
    std::vector<std::pair<QPDFObjectHandle, int>> stack{{tree, 1}};
    std::set<QPDFObjGen> seen;
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        if (!node.isDictionary() || depth > limits::treeDepth)
            continue;
        if (node.isIndirect() && !seen.insert(node.getObjGen()).second)
            continue;
        QPDFObjectHandle names = node.getKey("/Names");
        if (names.isArray()) {
            for (int i = 1; i < names.getArrayNItems(); i += 2)
                values.push_back(names.getArrayItem(i));
        }
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (kids.isArray()) {
            for (QPDFObjectHandle kid : kids.aitems())
                stack.emplace_back(kid, depth + 1);
        }
    }
    return values;
}

// Content no page draws still holds its images: named appearances, template
// pages, and the forms of the page tree's resources that every page's own
// resources shadow.
void Draft::visitUndrawn()
{
    QPDFObjectHandle names = m_pdf.getRoot().getKey("/Names");
    if (names.isDictionary()) {
        for (QPDFObjectHandle appearance : nameTreeValues(names.getKey("/AP"))) {
            if (isForm(appearance))
                enqueueForm(appearance, m_fieldImages);
        }
        for (const char* tree : {"/Templates", "/Pages"}) {
            for (QPDFObjectHandle page : nameTreeValues(names.getKey(tree))) {
                if (page.isDictionary() && page.getKey("/Contents").isInitialized())
                    visitPage(page);
            }
        }
    }
    std::vector<std::pair<QPDFObjectHandle, int>> stack{{m_pdf.getRoot().getKey("/Pages"), 1}};
    std::set<QPDFObjGen> seen;
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        if (!node.isDictionary() || depth > limits::treeDepth ||
            (node.isIndirect() && !seen.insert(node.getObjGen()).second))
            continue;
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (!kids.isArray())
            continue;
        // An inner node: its resources are read as a scope of their own.
        scopeNames(node.getKey("/Resources"));
        for (QPDFObjectHandle kid : kids.aitems())
            stack.emplace_back(kid, depth + 1);
    }
}

void Draft::rewriteJobs()
{
    std::string data;
    std::vector<bool> readable;
    // Joined contents first: they read their parts as the file has them,
    // before a part rewritten in place for other callers changes.
    for (const bool joined : {true, false}) {
        for (Job& job : m_jobs) {
            if (job.pages.empty() == joined)
                continue;
            const bool decoded = decodeContent(job.parts, data, &readable);
            countDecoded(data.size());
            if (!m_glyphImages.empty()) {
                const ImageNames selected = selectedFonts(data);
                m_selectedFonts.insert(selected.begin(), selected.end());
                m_unreadContent = m_unreadContent || !decoded;
            }
            const bool anyReadable =
                std::find(readable.begin(), readable.end(), true) != readable.end();
            if (!anyReadable || !mayDrawImages(data, job.images->images))
                continue;
            // Read once more while the file is written.
            countDecoded(data.size());
            QPDFObjectHandle none = QPDFObjectHandle::newNull();
            if (joined && decoded) {
                std::vector<QPDFObjectHandle> originals;
                for (QPDFObjectHandle& part : job.parts)
                    originals.push_back(part.copyStream());
                QPDFObjectHandle stream = QPDFObjectHandle::newStream(&m_pdf);
                stream.replaceStreamData(
                    std::make_shared<ImageFreeContent>(std::move(originals), job.images), none,
                    none);
                for (QPDFObjectHandle& page : job.pages)
                    page.replaceKey("/Contents", stream);
            } else if (joined) {
                rewriteJoined(job, readable);
            } else if (decoded) {
                // The copy keeps the original data to read from while writing.
                QPDFObjectHandle stream = job.parts.front();
                QPDFObjectHandle original = stream.copyStream();
                forgetDecoded(stream.getObjGen());
                stream.replaceStreamData(
                    std::make_shared<ImageFreeContent>(std::vector{original}, job.images), none,
                    none);
            }
        }
    }
    data.clear();
    data.shrink_to_fit();
    keepSelectedGlyphImages();
}

// A list of parts of which some cannot be decoded: each run of readable
// parts is cleaned as one stream, each unreadable part stays as it is.
void Draft::rewriteJoined(Job& job, const std::vector<bool>& readable)
{
    QPDFObjectHandle none = QPDFObjectHandle::newNull();
    QPDFObjectHandle contents = QPDFObjectHandle::newArray();
    std::vector<QPDFObjectHandle> run;
    const auto endRun = [&] {
        if (run.empty())
            return;
        QPDFObjectHandle stream = QPDFObjectHandle::newStream(&m_pdf);
        stream.replaceStreamData(std::make_shared<ImageFreeContent>(std::move(run), job.images),
                                 none, none);
        contents.appendItem(stream);
        run.clear();
    };
    for (std::size_t i = 0; i < job.parts.size(); ++i) {
        if (readable[i]) {
            run.push_back(job.parts[i].copyStream());
        } else {
            endRun();
            contents.appendItem(job.parts[i]);
        }
    }
    endRun();
    for (QPDFObjectHandle& page : job.pages)
        page.replaceKey("/Contents", contents);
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
