#include "report/report_form.h"

#include "report/catalog_page_form.h"
#include "report/flat_list_form.h"
#include "report/html_page_form.h"
#include "report/tree_form.h"

namespace kesh {

std::unique_ptr<ReportForm> MakeReportForm(const ReportSettings& settings,
                                           const FormInputs& inputs) {
  switch (settings.ResultType) {
    case ResultKind::kFlat:
      return std::make_unique<FlatListForm>(settings, inputs);
    case ResultKind::kHtml:
      if (settings.HtmlCatalog) return std::make_unique<CatalogPageForm>(settings, inputs);
      return std::make_unique<HtmlPageForm>(settings, inputs);
    case ResultKind::kTree:
      break;
  }
  return std::make_unique<TreeForm>(settings, inputs);
}

}  // namespace kesh
