MODULE BlockedTraps
  VAR num n;
  VAR num whileBlocked;
  VAR intnum signal;

  PROC main()
    CONNECT signal WITH onSignal;
    rlbintroff;
    rlbstop;
    whileBlocked := n;
    rlbintron;
    rlbstop;
  ENDPROC

  TRAP onSignal
    n := n + 1;
  ENDTRAP
ENDMODULE
