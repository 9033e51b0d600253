/*
 * Keeps one template's documents and ties their lifetime to their views. openNewDocument makes a
 * document, lets it refuse, lists it and has the main frame add a child frame with a new view.
 * closeDocument destroys every frame of a document, then drops it. viewGone unhooks a departing
 * view, renumbers the remaining frame titles and closes the document with its last view.
 * documents_ owns the documents.
 */
#include "platform/DocTemplate.h"

#include "platform/MainFrame.h"

#include <algorithm>

namespace platform
{

DocTemplate::DocTemplate(Menu* documentMenu, std::string extension, DocumentFactory makeDocument,
                         FrameFactory makeFrame, ViewFactory makeView)
    : menu_(documentMenu),
      extension_(std::move(extension)),
      makeDocument_(std::move(makeDocument)),
      makeFrame_(std::move(makeFrame)),
      makeView_(std::move(makeView))
{
}

DocTemplate::~DocTemplate() = default;

std::vector<Document*> DocTemplate::documents() const
{
    std::vector<Document*> result;
    for (const auto& document : documents_)
        result.push_back(document.get());
    return result;
}

Document* DocTemplate::openNewDocument(MainFrame& frame)
{
    // A missing factory, or one that answers null, makes no document.
    std::unique_ptr<Document> document = makeDocument_ ? makeDocument_() : nullptr;
    if (!document)
        return nullptr;
    // Set before onNewDocument, so docTemplate() already answers during it.
    document->template_ = this;
    // A refused document was never listed, so it is destroyed here without onCloseDocument.
    if (!document->onNewDocument())
        return nullptr;
    Document* made = document.get();
    documents_.push_back(std::move(document));
    if (createNewFrame(*made, frame) == nullptr)
    {
        // A view that attached before the failure keeps the document alive to go with it later;
        // only a document without views is closed and erased here.
        if (made->views().empty())
        {
            made->onCloseDocument();
            documents_.erase(
                std::find_if(documents_.begin(), documents_.end(), [&](const auto& d) { return d.get() == made; }));
        }
        return nullptr;
    }
    return made;
}

ChildFrame* DocTemplate::createNewFrame(Document& document, MainFrame& frame)
{
    // Without a frame factory a plain ChildFrame is made; a missing or null view makes no frame at
    // all.
    std::unique_ptr<ChildFrame> child = makeFrame_ ? makeFrame_() : std::make_unique<ChildFrame>();
    std::unique_ptr<View> view = makeView_ ? makeView_() : nullptr;
    if (!child || !view)
        return nullptr;
    return frame.addChildFrame(std::move(child), std::move(view), document);
}

void DocTemplate::closeDocument(Document& document)
{
    // Frames go one by one; each takes its view, and the document goes with its last view.
    const std::vector<View*> views = document.views();
    // A copy is walked, because destroying a frame can reach viewGone, which erases from
    // document.views_.
    for (View* view : views)
        if (ChildFrame* frame = view->frame())
            frame->destroyWindow();
    // A document left without a framed view goes all the same.
    auto left = std::find_if(documents_.begin(), documents_.end(), [&](const auto& d) { return d.get() == &document; });
    // When the last frame went, viewGone has already closed and erased the document, so
    // onCloseDocument runs only once.
    if (left != documents_.end())
    {
        document.onCloseDocument();
        documents_.erase(left);
    }
}

void DocTemplate::closeAllDocuments()
{
    // closeDocument always removes the document it gets, so the list shrinks each round.
    while (!documents_.empty())
        closeDocument(*documents_.front());
}

void DocTemplate::viewGone(View& view)
{
    // A view already unhooked is ignored, so a repeated call does nothing.
    Document* document = view.document_;
    if (document == nullptr)
        return;
    auto& views = document->views_;
    views.erase(std::remove(views.begin(), views.end(), &view), views.end());
    view.document_ = nullptr;
    if (!views.empty())
    {
        // The remaining frames are retitled; with one view left, the number suffix goes.
        document->numberFrameTitles();
        return;
    }
    document->onCloseDocument();
    documents_.erase(
        std::remove_if(documents_.begin(), documents_.end(), [&](const auto& d) { return d.get() == document; }),
        documents_.end());
}

} // namespace platform
