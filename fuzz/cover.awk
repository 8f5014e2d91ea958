# Reads lines "<input path> <edge> <edge> ..." (every edge each input reaches) and prints a
# small set of inputs that together reach every edge: each time, the input that adds the most
# edges not yet reached (fuzz/run.sh keeps the corpus small with it).
{ path[NR] = $1; $1 = ""; edges[NR] = $0 }
END {
  for (;;) {
    best = -1; gain = 0
    for (i in edges) {
      if (i in chosen) continue
      n = split(edges[i], e, " "); g = 0
      for (k = 1; k <= n; k++) if (!(e[k] in reached)) g++
      if (g > gain || (g == gain && g > 0 && i + 0 < best + 0)) { gain = g; best = i }
    }
    if (best < 0) break
    chosen[best] = 1
    n = split(edges[best], e, " ")
    for (k = 1; k <= n; k++) reached[e[k]] = 1
    print path[best]
  }
}
