#include "report/report_form.h"

#include "report/flat_list_form.h"
#include "report/html_page_form.h"
#include "report/tree_form.h"

namespace kesh {

namespace {

constexpr FormTraits kTreeTraits{};
constexpr FormTraits kFlatTraits{};
constexpr FormTraits kHtmlTraits{.needs_style_sheet = true,
                                 .allows_dos = false,
                                 .offered_extension = ".htm",
                                 .fitting_extension = "HTM"};

}  // namespace

const FormTraits& FormTraitsOf(ResultKind kind) {
  switch (kind) {
    case ResultKind::kFlat:
      return kFlatTraits;
    case ResultKind::kHtml:
      return kHtmlTraits;
    case ResultKind::kTree:
      break;
  }
  return kTreeTraits;
}

std::unique_ptr<ReportForm> MakeReportForm(const ReportSettings& settings,
                                           const FormInputs& inputs) {
  switch (settings.ResultType) {
    case ResultKind::kFlat:
      return std::make_unique<FlatListForm>(settings, inputs);
    case ResultKind::kHtml:
      return std::make_unique<HtmlPageForm>(settings, inputs);
    case ResultKind::kTree:
      break;
  }
  return std::make_unique<TreeForm>(settings, inputs);
}

}  // namespace kesh
