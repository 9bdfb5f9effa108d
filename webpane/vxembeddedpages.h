#ifndef WEBPANE_VXEMBEDDEDPAGES_H
#define WEBPANE_VXEMBEDDEDPAGES_H

// The pages of the add-on's own resource bundles that its panes show.
namespace VxEmbeddedPages {
constexpr char loading[] = "qrc:/tellbox/Resources/loading.html";
constexpr char error[] = "qrc:/tellbox/Resources/404.html";
constexpr char donatePanel[] = "qrc:/donatemoney/give_pannel/index.html";
} // namespace VxEmbeddedPages

#endif
