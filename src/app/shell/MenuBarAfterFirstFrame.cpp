#include "app/shell/MenuBarAfterFirstFrame.h"

void MenuBarAfterFirstFrame::firstFrameShown()
{
    m_firstFrameShown = true;
    if (m_setupAsked)
        setupStatusBar();
}

void MenuBarAfterFirstFrame::setupStatusBar()
{
    m_setupAsked = true;
    if (m_firstFrameShown && m_menuBar)
        m_menuBar->setupStatusBar();
}
