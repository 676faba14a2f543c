%%%
  VERSION:1
  LANGUAGE:ENGLISH
%%%

MODULE Halting
  VAR num counts{2} := [4, 5];
  PERS num saved := 6;

  PROC move(num speed, VAR num count{*}, PERS num kept)
    VAR num held := 9;
    FOR n FROM 1 TO 2 DO
      Break;
      held := held + n;
    ENDFOR
  ENDPROC

  PROC main()
    move 2.5, counts, saved;
  ENDPROC
ENDMODULE
