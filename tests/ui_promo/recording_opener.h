#pragma once
// A browser stand-in that records every address it is asked to open.
#include "ui/promo/link_opener.h"

#include <QUrl>

#include <vector>

struct RecordingOpener final : cs::ui::LinkOpener {
    bool open(const QUrl& url) override {
        opened.push_back(url);
        return browser_available;
    }
    std::vector<QUrl> opened;
    bool browser_available = true;
};
