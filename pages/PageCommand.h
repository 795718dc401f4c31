#pragma once

#include <QString>

#include <optional>

// The command an address of the main view stands for.
struct PageCommand {
    enum class Kind {
        None, SelectChanged, GoBack, AddToList, AddToCompare, Search,
        // The filter page's switches "只看兼容" and "显示数量" turned on ("1") or off.
        FitOnly, ShowCounts,
    };
    Kind kind = Kind::None;
    // For SelectChanged, FitOnly and ShowCounts: what follows the command word, with every
    // "/" removed.
    QString rowText;
    // For AddToList and AddToCompare from a result page's own commands of one product
    // ("AddToList://<n>"): its position n in the result shown.
    std::optional<int> product;
};

// Reads a canonical address (HtmlView::canonicalAddress) of the main view: the command
// words match in any letter case; every other address is Kind::None. A product's position
// is up to nine digits.
PageCommand parsePageCommand(const QString& address);
