#pragma once

#include <string>

#include "generator/GeneratorHost.h"
#include "generator/ListText.h"
#include "model/SeqSetting.h"
#include "platform/TextSink.h"

// What a run ended with. The list itself went to the sink.
enum class GenerateResult {
  List,       // the list is finished
  Retry,      // the width edit was widened and the panel read again: run again
  Refused,    // a check failed; interactively its message has been shown
  Cancelled,  // cancelled at the width question, after saying so; no list was written
};

// Makes the list of `setting`: sizes the grid, sets the counters, validates, offers a width
// correction, fills the grid and, interactively, streams the whole list text into `sink`.
// Without Interactive it is the preview: silent, and it fills only the first entries (the item
// at which more than 10000 have been written is the last); sink may then be null, since the
// preview drops the text.
// `format` is how the lines of the text end; the clipboard's form unless a caller asks otherwise.
GenerateResult Generate(const SEQ_SETTING& setting, bool Interactive, GeneratorHost& host,
                        TextSink* sink, const ListFormat& format = {});

// The checks before a run, in order; only with Interactive does a failed one show its message.
bool ValidateSetting(const SEQ_SETTING& setting, bool Interactive, GeneratorHost& host);

// The widest padding the panel can hold: its digits edit takes two characters.
inline constexpr int32_t kMaxDigits = 99;

// The messages and the question, for the callers that show them.
namespace generator_text {
inline constexpr char kCountInvalid[] = "'ｶｳﾝﾄ'に1以上の値を入力して下さい。";
inline constexpr char kTooLarge[] = "作成されるﾃﾞｰﾀ数が上限(2147483647)を超えます。";
inline constexpr char kPaddingDigits[] = "'桁埋め'-'桁数'設定異常です。";
inline constexpr char kEnterIncrement[] = "'増分量'を入力して下さい。";
inline constexpr char kEnterStartNo[] = "'開始番号'を入力して下さい。";
inline constexpr char kEnterSubAddressCount[] = "'ｻﾌﾞｱﾄﾞﾚｽ'-'ｶｳﾝﾄ'を入力して下さい。";
inline constexpr char kSubAddressCountInvalid[] =
    "'ｻﾌﾞｱﾄﾞﾚｽ'-'ｶｳﾝﾄ'が無効です。ｻﾌﾞｱﾄﾞﾚｽ処理は無効になります。";
inline constexpr char kHorizontalWarning[] =
    "'横方向ﾃﾞｰﾀ'有効時に'改行ﾃﾞｰﾀ数'が'0'です。\n項目数が大量になる場合があります。";
inline constexpr char kWidthCaption[] = "桁数補正確認";
inline constexpr char kCancelled[] = "連番作成を中止しました。";
std::string WidthQuestion(int64_t longest, int32_t digits);
}  // namespace generator_text
