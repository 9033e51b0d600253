/*
 * Holds a document's title and views. A new title is pushed to every view's frame, numbered when
 * there are several, and updateAllViews invalidates every view except the sender.
 */
#include "platform/Document.h"

#include "platform/ChildFrame.h"

#include <string>

namespace platform
{

Document::Document() = default;
Document::~Document() = default;

void Document::setTitle(const std::string& title)
{
    title_ = title;
    numberFrameTitles();
}

void Document::numberFrameTitles()
{
    for (size_t index = 0; index < views_.size(); ++index)
        if (ChildFrame* frame = views_[index]->frame())
            frame->setTitle(views_.size() > 1 ? title_ + ":" + std::to_string(index + 1) : title_);
}

void Document::updateAllViews(View* sender)
{
    for (View* view : views_)
        if (view != sender)
            view->invalidate(false);
}

} // namespace platform
