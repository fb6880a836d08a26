# Run by deal (deal -i deal_tables.tcl 1): solves every deal of the file
# named in DD_CROSSCHECK_DEALS with deal's own double-dummy solver and
# prints one line per deal, the tricks of each declarer (north east south
# west) in spades, hearts, diamonds, clubs and no trump, in that order.
# Each deal line is a diagram, the hands north east south west, each the
# list of its spades, hearts, diamonds and clubs ("-" for a void).
# deal's solver can answer the first question of a run wrongly (North in
# spades, holding all thirteen, was given no trick; asked again, 13), so a
# throwaway one-card ending is solved first.
dds -diagram {{A - - -} {K - - -} {Q - - -} {J - - -}} south notrump
set in [open $::env(DD_CROSSCHECK_DEALS) r]
while {[gets $in diagram] >= 0} {
  if {[string trim $diagram] eq ""} continue
  set tricks {}
  foreach denomination {spades hearts diamonds clubs notrump} {
    # Within a strain the solver may keep what it learnt on the deal.
    set reuse -noreuse
    foreach declarer {north east south west} {
      lappend tricks [dds $reuse -diagram $diagram $declarer $denomination]
      set reuse -reuse
    }
  }
  puts [join $tricks " "]
}
close $in
exit 0
