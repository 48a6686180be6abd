#!/usr/bin/env Rscript
# Writes naturalearth-50m.txt, the land and country borders the map generator draws, from Natural
# Earth's 1:50m admin-0 countries (public domain) as Debian packages them:
#   apt-get install r-base-core r-cran-sp r-cran-rnaturalearthdata
#   assets/map/extract-naturalearth.R
# Each ring is one line: "o" (outer) or "h" (hole), the country's ISO code, then its points in
# hundredths of a degree (longitude, latitude), each a delta from the one before, so the file stays
# small and diffs stay readable. Repeated points after rounding are dropped.
suppressMessages(library(sp))
data(countries50, package = "rnaturalearthdata")

args <- commandArgs(trailingOnly = FALSE)
script <- sub("^--file=", "", args[grep("^--file=", args)])
out <- file.path(dirname(normalizePath(script)), "naturalearth-50m.txt")

lines <- c("# Natural Earth 1:50m admin-0 countries (public domain, naturalearthdata.com), via r-cran-rnaturalearthdata.",
           "# kind code then points: hundredths of a degree, lon lat, each after the first a delta")
codes <- as.character(countries50@data$adm0_a3)
for (i in seq_along(countries50@polygons)) {
  for (ring in countries50@polygons[[i]]@Polygons) {
    points <- round(ring@coords * 100)
    keep <- c(TRUE, rowSums(abs(diff(points))) > 0)
    points <- points[keep, , drop = FALSE]
    if (nrow(points) < 3) next
    deltas <- rbind(points[1, ], diff(points))
    lines <- c(lines, paste(if (ring@hole) "h" else "o", codes[i],
                            paste(as.integer(t(deltas)), collapse = " ")))
  }
}
writeLines(lines, out)
