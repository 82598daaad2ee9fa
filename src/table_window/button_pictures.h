#pragma once
// Picture ids of the table window's buttons whose pictures the table window's pointer
// handlers put back to normal or show hovered.

namespace table_window::pictures {

// The warehouse button.
constexpr int kBankNormal = 450;
constexpr int kBankHover = 451;
// The chat bar's emoticon and quick-phrase buttons as the table's mouse move puts them
// back; the location strip puts the quick-phrase button back to a picture of its own.
constexpr int kEmoticonNormal = 662;
constexpr int kPhraseNormal = 664;
constexpr int kPhraseNormalFromLocation = 666;
// The fold button beside the tournament button, while that is hidden and while it shows.
constexpr int kFoldListHidden = 1562;
constexpr int kFoldListShown = 1564;
constexpr int kJadeExchange = 1560;
constexpr int kJadeTask = 680;
// The match and ranking panels: their close buttons, the match rows and the sign-up button,
// the paging buttons of each, the ranking's refresh button.
constexpr int kCloseList = 1514;
constexpr int kMatchRow = 1522;
constexpr int kSignUp = 1527;
constexpr int kMatchPageUp = 1535;
constexpr int kMatchPageDown = 1538;
constexpr int kRankingPageUp = 1529;
constexpr int kRankingPageDown = 1532;
constexpr int kRankingRefresh = 1552;
// The prize strip: the prize list button (normal and hover), the bet's add, reduce and
// submit buttons, the purchase button and the draw's explanation (normal and hover).
constexpr int kPrizeList = 587;
constexpr int kPrizeListHover = 588;
constexpr int kChipAdd = 1649;
constexpr int kChipReduce = 1651;
constexpr int kChipSubmit = 1653;
constexpr int kBuy = 1645;
constexpr int kExplanation = 585;
constexpr int kExplanationHover = 586;
// The purchase panel's close, buy, add and reduce buttons, and the two payment buttons.
constexpr int kBuyPanelClose = 1863;
constexpr int kBuyPanelBuy = 1657;
constexpr int kBuyPanelAdd = 1847;
constexpr int kBuyPanelReduce = 1849;
constexpr int kPaymentLog = 780;
constexpr int kPaymentOnline = 783;

}  // namespace table_window::pictures
