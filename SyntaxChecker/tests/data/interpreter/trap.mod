MODULE Traps
  VAR num x;
  VAR num n;
  VAR intnum signal;
  VAR intnum other;

  PROC main()
    CONNECT signal WITH onSignal;
    CONNECT other WITH onSignal;
    WHILE n = 0 DO
      x := x + 1;
    ENDWHILE
  ENDPROC

  TRAP onSignal
    n := INTNO;
  ENDTRAP
ENDMODULE
