/*
 * Answers two questions about a result kind: what holds for its form before one exists
 * (FormTraitsOf) and which class writes it (MakeReportForm). The two switches are separate, so a
 * new kind needs a case in both, or it is treated as a tree. The traits are constants handed out
 * by reference, valid for the whole run.
 */
#include "report/report_form.h"

#include "report/catalog_page_form.h"
#include "report/flat_list_form.h"
#include "report/html_page_form.h"
#include "report/json_form.h"
#include "report/ncdu_form.h"
#include "report/tree_form.h"

namespace kesh {

namespace {

constexpr FormTraits kTreeTraits{};
constexpr FormTraits kFlatTraits{};
constexpr FormTraits kHtmlTraits{.needs_style_sheet = true,
                                 .allows_dos = false,
                                 .offered_extension = ".htm",
                                 .fitting_extension = "HTM"};
// Always UTF-8; no extension is offered.
constexpr FormTraits kJsonTraits{.allows_dos = false,
                                 .utf8_only = true,
                                 .offered_extension = {},
                                 .fitting_extension = {},
                                 .nested = true};
constexpr FormTraits kNcduTraits = kJsonTraits;

}  // namespace

const FormTraits& FormTraitsOf(ResultKind kind) {
  switch (kind) {
    case ResultKind::kFlat:
      return kFlatTraits;
    case ResultKind::kHtml:
      return kHtmlTraits;
    case ResultKind::kJson:
      return kJsonTraits;
    case ResultKind::kNcdu:
      return kNcduTraits;
    case ResultKind::kTree:
      break;
  }
  // kTree ends here, and so does a value outside the enum.
  return kTreeTraits;
}

// A form may keep a reference to settings, as NcduForm does, so settings must outlive the form
// returned.
std::unique_ptr<ReportForm> MakeReportForm(const ReportSettings& settings,
                                           const FormInputs& inputs) {
  switch (settings.ResultType) {
    case ResultKind::kFlat:
      return std::make_unique<FlatListForm>(settings, inputs);
    case ResultKind::kHtml:
      // HtmlCatalog counts only under kHtml; both pages share kHtmlTraits, so FormTraitsOf needs
      // the kind alone.
      if (settings.HtmlCatalog) return std::make_unique<CatalogPageForm>(settings, inputs);
      return std::make_unique<HtmlPageForm>(settings, inputs);
    case ResultKind::kJson:
      return std::make_unique<JsonForm>(settings, inputs);
    case ResultKind::kNcdu:
      return std::make_unique<NcduForm>(settings, inputs);
    case ResultKind::kTree:
      break;
  }
  return std::make_unique<TreeForm>(settings, inputs);
}

}  // namespace kesh
